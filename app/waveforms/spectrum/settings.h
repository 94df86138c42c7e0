// What a new spectrum window starts with. Every choice of the user is stored here too, and so reaches the settings
// file.
#pragma once

#include "kw47/spectrum_records.h"
#include "platform/ini_file.h"

struct SpWindowFlags {
    bool ViewDb = true;
    bool Cursors = true;
    bool ViewDescr = false;  ///< only handed back to the settings file
};

extern SpLayoutRecord SpLayoutDefaults;
extern SpViewRecord SpViewDefaults;
extern SpWindowFlags SpWindowFlagDefaults;

/// Goes back to the built-in defaults.
void SpNewProject();

void SpIniRead(const platform::IniFile& file);
void SpIniWrite(platform::IniFile& file);
