// Profile values of an application: <config>/<registry key>/<profile>.conf,
// one INI section per profile section. <config> is the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config).
#pragma once

#include <string>

std::string ProfileFilePath(const std::string& strRegistryKey, const std::string& strProfileName);

// The stored value when it exists and is a 32-bit integer, else nDefault.
int ReadProfileInt(const std::string& strFile, const std::string& strSection,
                   const std::string& strEntry, int nDefault);
bool WriteProfileIntTo(const std::string& strFile, const std::string& strSection,
                       const std::string& strEntry, int nValue);

std::string ReadProfileString(const std::string& strFile, const std::string& strSection,
                              const std::string& strEntry, const std::string& strDefault);
bool WriteProfileStringTo(const std::string& strFile, const std::string& strSection,
                          const std::string& strEntry, const std::string& strValue);

// The profile file of the running application, once it named its registry
// key; empty before. Lets lower parts of the framework read settings without
// reaching for the application object.
const std::string& CurrentProfileFile();
void SetCurrentProfileFile(std::string strFile);
