#pragma once

class RecordKinds;

// Registers every kind of undo record with its type.
void register_records(RecordKinds &kinds);
