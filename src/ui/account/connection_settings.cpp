/*
 * Fills the connection-settings file from a table of rows. Each row names a section and a key and
 * says where the value comes from. ValueOf turns one row into text, and WriteConnectionSettings
 * writes the Entry section and then each row in table order.
 */
#include "ui/account/connection_settings.h"

namespace kx {
namespace {

std::string Config(const ConfigReader& config, const char* key) {
  return config.ReadConfigValue(kConnectionCreatorSection, key);
}

// A key's value: a typed field, a configuration value read as it is written, or the field followed
// by the configuration value; a switch is written "1" or "0".
struct SettingKey {
  const char* section;
  const char* key;
  // Each row has up to three sources: a typed field, a configuration key, or a switch. A row with
  // none of them writes an empty value, as Area_Code does.
  std::string AccountFields::*field = nullptr;
  const char* config_key = nullptr;
  bool AccountFields::*flag = nullptr;
};

// The wizard reads these; the order is the one the file has always been written in.
const SettingKey kSettingKeys[] = {
    {"User", "Name", &AccountFields::dialup_user, "DUNLoginSuffix"},
    {"User", "Password", &AccountFields::dialup_password},
    {"Phone", "Phone_Number", &AccountFields::phone},
    {"Phone", "Area_Code"},
    {"Branding", "CompanyName", nullptr, "BrandingCompanyName"},
    {"Branding", "Window_Title_CN", nullptr, "BrandingTitleCN"},
    {"Branding", "Window_Title", nullptr, "BrandingTitle"},
    {"Internet_Mail", "Email_Address", &AccountFields::email},
    {"Internet_Mail", "Email_Name", &AccountFields::email},
    {"Internet_Mail", "POP_Server", &AccountFields::pop3_server},
    {"Internet_Mail", "POP_Logon_Name", &AccountFields::mail_user},
    {"Internet_Mail", "POP_Logon_Password", &AccountFields::mail_password},
    {"Internet_Mail", "SMTP_Server", &AccountFields::smtp_server},
    {"Internet_Mail", "SMTP_Logon_Name", &AccountFields::mail_user},
    {"Internet_Mail", "SMTP_Logon_Password", &AccountFields::mail_password},
    {"Internet_Mail", "SMTP_Logon_Required", nullptr, nullptr, &AccountFields::smtp_auth},
    {"Internet_Mail", "Window_Title", nullptr, "BrandingMailTitle"},
    {"URL", "Home_Page", nullptr, "Homepage"},
    {"URL", "Search_Page", nullptr, "Searchpage"},
    {"URL", "Quick_Link_1", nullptr, "Link"},
    {"URL", "Quick_Link_1_Name", nullptr, "LinkName"},
    {"URL", "FirstHomePage", nullptr, "FirstHomepage"},
    {"URL", "Signup", nullptr, "Signuppage"},
};

std::string ValueOf(const SettingKey& setting, const AccountFields& fields, const ConfigReader& config) {
  // A switch row ignores any field or configuration key it has.
  if (setting.flag != nullptr) return fields.*setting.flag ? "1" : "0";
  std::string value = setting.field != nullptr ? fields.*setting.field : std::string();
  if (setting.config_key != nullptr) value += Config(config, setting.config_key);
  return value;
}

}  // namespace

bool WriteConnectionSettings(ProfileWriter& writer, const std::string& path, const AccountFields& fields,
                             const ConfigReader& config) {
  // The Entry section is replaced as a whole by its single Entry_Name line, before any key of the
  // table is written.
  if (!writer.WriteSection(path, "Entry", {"Entry_Name=" + Config(config, "ConnectionName")})) return false;
  for (const SettingKey& setting : kSettingKeys) {
    // The configuration is read again for every row as it is written, so no value is cached
    // between rows.
    if (!writer.WriteString(path, setting.section, setting.key, ValueOf(setting, fields, config))) return false;
  }
  return true;
}

}  // namespace kx
