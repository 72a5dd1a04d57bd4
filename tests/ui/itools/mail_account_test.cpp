// Adding a mail account: the field rules, the numbering of the new subkey and the nine values it
// gets, over a fake registry.

#include "ui/itools/mail_account.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace kx::test {
namespace {

// A std::string copy so key paths can be built with +.
const std::string kAccounts = kMailAccountsKey;

// Only the first '@' is checked for text on both sides: "a@@" passes because the second '@' counts
// as that text, and "a@b@c" passes too.
TEST(MailAccountRules, AddressNeedsSomethingBeforeAndAfterTheFirstAt) {
  struct Case {
    const char* address;
    bool valid;
  } cases[] = {{"a@b", true}, {"a@@", true}, {"@b", false},   {"a@", false},
               {"ab", false}, {"", false},   {"x.y@z", true}, {"a@b@c", true}};
  for (const Case& c : cases) EXPECT_EQ(IsValidMailAddress(c.address), c.valid) << c.address;
}

// Each name is read as hexadecimal from its last eight characters, taking the leading hex digits,
// and the next number is the largest plus one. No names gives 1.
TEST(MailAccountRules, NextNumberFollowsTheLargestOfTheNamesLastEightCharacters) {
  struct Case {
    std::vector<std::string> names;
    std::uint32_t next;
  } cases[] = {
      {{}, 1},
      {{"00000001", "00000003"}, 4},
      {{"0000000A"}, 0xB},
      {{"0000000a", "00000002"}, 0xB},        // lower case reads too
      {{"Account 00000007", "00000002"}, 8},  // only the last eight characters count
      {{"{Main}", "00000002"}, 3},            // no hexadecimal digit at the start: 0
      {{"12ZZZZZZ"}, 0x13},                   // the digits before the first other character
      {{"7FFFFFFF"}, 0x80000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.names));
    EXPECT_EQ(NextAccountNumber(c.names), c.next);
  }
  // 0xFFFFFFFF plus one would not fit in eight digits, so there is no next number.
  EXPECT_EQ(NextAccountNumber({"FFFFFFFF"}), std::nullopt);  // eight digits hold no more
  // Key names are always eight upper-case hex digits, zero-padded.
  EXPECT_EQ(AccountKeyName(1), "00000001");
  EXPECT_EQ(AccountKeyName(0xB), "0000000B");
  EXPECT_EQ(AccountKeyName(0x80000000u), "80000000");
}

class AddMailAccountTest : public ::testing::Test {
 protected:
  // Every add writes into registry_ and records its message boxes in boxes_.
  void Add(const MailAccountFields& fields, std::string_view smtp_auth = "") {
    AddMailAccount(registry_, boxes_, fields, smtp_auth);
  }
  // Null when no box has been shown yet.
  const ShownBox* LastBox() const { return boxes_.shown.empty() ? nullptr : &boxes_.shown.back(); }

  FakeRegistry registry_;
  FakeMessageBoxes boxes_;
  // Order is display name, address, POP3 server, SMTP server, user name. The spaces check that the
  // written values are trimmed.
  const MailAccountFields fields_{" Ann Smith ", " ann@acme.example ", "pop.acme.example", "smtp.acme.example",
                                  " ann "};
};

TEST_F(AddMailAccountTest, WritesTheNineValuesInOrderUnderTheNextNumber) {
  // With 00000001 and 00000003 present, the next key is 00000004: the largest plus one, not the
  // gap at 2.
  registry_.CreateKey(RegistryRoot::kCurrentUser, kAccounts + "\\00000001", kKeyAllButRead);
  registry_.CreateKey(RegistryRoot::kCurrentUser, kAccounts + "\\00000003", kKeyAllButRead);
  Add(fields_, " 1 ");
  const std::string key = kAccounts + "\\00000004";
  // Exactly nine writes, and "SMTP Email Address" is written twice, second and eighth.
  ASSERT_EQ(registry_.value_writes.size(), 9u);
  const char* order[] = {"Account name",   "SMTP Email Address", "Connection Type",    "SMTP Use Sicily", "POP3 Server",
                         "POP3 User Name", "SMTP Display Name",  "SMTP Email Address", "SMTP Server"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(registry_.value_writes[i], key + "\\" + order[i]);
  const auto text = [&](const char* name) { return registry_.GetString(RegistryRoot::kCurrentUser, key, name); };
  const auto number = [&](const char* name) { return registry_.GetDword(RegistryRoot::kCurrentUser, key, name); };
  EXPECT_EQ(text("Account name"), "ann@acme.example");
  EXPECT_EQ(text("SMTP Email Address"), "ann@acme.example");
  EXPECT_EQ(text("POP3 Server"), "pop.acme.example");
  EXPECT_EQ(text("POP3 User Name"), "ann");
  EXPECT_EQ(text("SMTP Display Name"), "Ann Smith");
  EXPECT_EQ(text("SMTP Server"), "smtp.acme.example");
  EXPECT_EQ(number("Connection Type"), 3u);
  // The " 1 " passed as smtp_auth gives 2.
  EXPECT_EQ(number("SMTP Use Sicily"), 2u);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->text, "Email Account Added.");
  EXPECT_EQ(LastBox()->flags, kMbOk | kMbIconInformation | kMbSetForeground);
}

// Adding the same fields twice is not treated as a duplicate; each call takes the next number from
// an empty accounts key.
TEST_F(AddMailAccountTest, TheSameAccountTwiceMakesTwoKeysFromAnEmptyStart) {
  Add(fields_);
  Add(fields_);
  EXPECT_EQ(registry_.SubKeyNames(RegistryRoot::kCurrentUser, kAccounts),
            (std::vector<std::string>{"00000001", "00000002"}));
  EXPECT_EQ(registry_.last_access, kKeyAllButRead);
}

// The setting is trimmed and read as a number: any nonzero number gives 2, while empty, "0" and
// text that is not a number give 0. "0.5" counts as nonzero.
TEST_F(AddMailAccountTest, SmtpAuthenticationIsOnForAnyNumberButZero) {
  struct Case {
    const char* configured;
    std::uint32_t sicily;
  } cases[] = {{"", 0}, {"0", 0}, {"1", 2}, {" 2 ", 2}, {"yes", 0}, {"0.5", 2}};
  for (const Case& c : cases) {
    // A fresh registry for each case, so every account lands at 00000001.
    FakeRegistry registry;
    AddMailAccount(registry, boxes_, fields_, c.configured);
    EXPECT_EQ(registry.GetDword(RegistryRoot::kCurrentUser, kAccounts + "\\00000001", "SMTP Use Sicily"), c.sicily)
        << c.configured;
  }
}

TEST_F(AddMailAccountTest, FieldRulesStopBeforeAnythingIsWritten) {
  struct Case {
    MailAccountFields fields;
    const char* box;
    std::uint32_t icon;
  } cases[] = {
      {{"Ann", "ann@acme.example", "pop", "smtp", ""}, "Please fill out all the fields first !", kMbIconInformation},
      {{"", "ann@acme.example", "pop", "smtp", "ann"}, "Please fill out all the fields first !", kMbIconInformation},
      {{"Ann", "   ", "pop", "smtp", "ann"}, "The Email address is invalid !", kMbIconWarning},
      {{"Ann", "@acme.example", "pop", "smtp", "ann"}, "The Email address is invalid !", kMbIconWarning},
      {{"Ann", "ann@", "pop", "smtp", "ann"}, "The Email address is invalid !", kMbIconWarning},
  };
  for (const Case& c : cases) {
    Add(c.fields);
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->text, c.box);
    EXPECT_EQ(LastBox()->flags, kMbOk | c.icon | kMbSetForeground);
  }
  // After all five refusals nothing was written and not even the accounts key exists.
  EXPECT_TRUE(registry_.value_writes.empty());
  EXPECT_FALSE(registry_.KeyExists(RegistryRoot::kCurrentUser, kAccounts));
}

TEST_F(AddMailAccountTest, BlankServerAndNameFieldsAreWrittenEmpty) {
  // Single spaces pass the fill-out check, as only "" was refused above, yet they are written
  // trimmed to "".
  Add({" ", "a@b", " ", " ", " "});
  EXPECT_EQ(registry_.GetString(RegistryRoot::kCurrentUser, kAccounts + "\\00000001", "POP3 Server"), "");
  EXPECT_EQ(registry_.GetString(RegistryRoot::kCurrentUser, kAccounts + "\\00000001", "SMTP Display Name"), "");
  EXPECT_EQ(LastBox()->text, "Email Account Added.");
}

TEST_F(AddMailAccountTest, AnAccountThatCannotBeWrittenIsReportedNotAdded) {
  // Every registry write fails with this code.
  registry_.fail_writes_with = 5;  // access denied
  Add(fields_);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->text, "The Email Account could not be added.");
  EXPECT_EQ(LastBox()->flags, kMbOk | kMbIconError | kMbSetForeground);
  // Only the error box is shown, with no "Added" box before or after it.
  EXPECT_EQ(boxes_.shown.size(), 1u);
}

}  // namespace
}  // namespace kx::test
