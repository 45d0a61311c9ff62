#pragma once

// Sends the key combination Control + Space through the external program
// `xte`, which makes the desktop switch its input method. Waits for the
// program; a program that cannot be started is ignored.
void switch_input_method();
