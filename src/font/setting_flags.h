#pragma once

#include <QString>

struct AppContext;

// Turns a yes/no setting of the settings file on or off: it holds from now
// on and is written with the other settings for the next start. A failed
// write is reported ("セーブエラー"); the setting still holds for this run.
void set_setting_flag(AppContext &ctx, const QString &key, bool on);
