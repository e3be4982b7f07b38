#pragma once

#include "platform/events.h"

#include <string>
#include <vector>

// Keys fed to the show at given times, so that a session of the tool mode can be played again
// exactly (a test, a bug report). A script is text, one key a line: the time in seconds, then
// the key's name ("12.5 Right"); blank lines and lines starting with # say nothing. The times
// are the session's: the show time where the show began, plus the seconds it has played since,
// paused or not (they are show times until the first pause or seek). They never go back.
struct ScriptedKey {
    double seconds;
    platform::Key key;
};

// Reads the script in `text`; on a fault, false and `error` says which line and why
// ("line 3: unknown key Rigth").
bool parseKeyScript(const std::string& text, std::vector<ScriptedKey>& keys, std::string& error);
// Reads the script from the file at `path`; the error names the file too.
bool readKeyScript(const std::string& path, std::vector<ScriptedKey>& keys, std::string& error);

// A key's name in a script ("PageDown", "[", "F1"), and back; false for a name no key has.
const char* keyName(platform::Key key);
bool keyFromName(const std::string& name, platform::Key& key);
