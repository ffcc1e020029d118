#pragma once
// Where the stand-ins take their settings from.
//  - behaviour (what the fake service does): the --sdk JSON file, one section per SDK;
//  - account identifiers and keys: the "sdk" section of the --settings JSON, over the packaged
//    defaults "SdkAccounts" (resource root). Keys are never program constants.
// A value of the wrong type (a text where a number is read, ...) gives the fallback, or the
// packaged account value, with one warning naming the key.
#include <string>
#include <string_view>

namespace Engine::Sdk {

std::string BehaviourText(std::string_view section, std::string_view key, const std::string& fallback);
double BehaviourNumber(std::string_view section, std::string_view key, double fallback);
bool BehaviourFlag(std::string_view section, std::string_view key, bool fallback);

std::string AccountText(std::string_view section, std::string_view key, const std::string& fallback = "");
double AccountNumber(std::string_view section, std::string_view key, double fallback);

// Tests replace the files' contents with JSON texts; an empty text means "read the files again".
void SetBehaviourJson(const std::string& json);
void SetAccountsJson(const std::string& json);
void ResetConfig();

// The data folder: --data-dir, else the app's default per-user folder.
std::string DataFolder();

// A secret or identifier as it may appear in logs and files: only its last four characters.
std::string Mask(std::string_view secret);

}  // namespace Engine::Sdk
