// The protocol text of the mail tools: what they send and how they read replies.

#include <gtest/gtest.h>

#include "startup/md5.h"
#include "ui/itools/mail/encoded_words.h"
#include "ui/itools/mail/mailbox_text.h"
#include "ui/itools/mail/pop3_text.h"
#include "ui/itools/mail/smtp_text.h"

namespace kx {
namespace {

// Each case starts from "old.example" and 110, so what TakeHostAndPort leaves unchanged shows in
// the expected values.
TEST(HostAndPort, KeepsWhatTheTextDoesNotGive) {
  struct Case {
    const char* text;
    const char* host;
    int port;
  };
  const Case cases[] = {
      {"mail.example", "mail.example", 110},  // no colon: the whole text is the host
      {"mail.example:995", "mail.example", 995},
      {":2110", "old.example", 2110},         // no host before the colon: the old one stays
      {"pop.example:", "pop.example", 110},   // no number: the old port stays
      {"pop.example:0", "pop.example", 110},  // not above 0
      {"pop.example:-5", "pop.example", 110},
      {"pop.example:25abc", "pop.example", 25},  // the number at the start
      {"pop.example:1:2", "pop.example", 1},     // only the first colon splits
      {" pop.example ", " pop.example ", 110},   // untrimmed
      {"", "", 110},
  };
  for (const Case& c : cases) {
    std::string host = "old.example";
    int port = 110;
    TakeHostAndPort(c.text, host, port);
    // Names the failing case's text.
    EXPECT_EQ(host, c.host) << c.text;
    EXPECT_EQ(port, c.port) << c.text;
  }
}

// The timestamp runs from the first "<" to the end of the reply, trimmed; without any "<" it is
// empty.
TEST(Pop3Replies, TimestampOfTheGreeting) {
  EXPECT_EQ(GreetingTimestamp("+OK Dovecot ready. <1896.697170952@dbc.mtview.ca.us>"),
            "<1896.697170952@dbc.mtview.ca.us>");
  EXPECT_EQ(GreetingTimestamp("+OK ready <a> <b>  "), "<a> <b>");  // from the first "<", trimmed
  EXPECT_EQ(GreetingTimestamp("+OK POP3 server ready"), "");
  EXPECT_EQ(GreetingTimestamp("+OK ready>"), "");  // ">" without "<": none
  EXPECT_EQ(GreetingTimestamp("+OK"), "");
  EXPECT_EQ(GreetingTimestamp("+ok <x@y>"), "<x@y>");
}

// The "+OK" and "-ERR" prefixes match in any letter case; a shorter prefix fails. SaysLocked looks
// for "locked" in any case after the first four characters.
TEST(Pop3Replies, OkErrAndLocked) {
  EXPECT_TRUE(IsOkReply("+ok fine"));
  EXPECT_TRUE(IsOkReply("+OK"));
  EXPECT_FALSE(IsOkReply("+O"));
  EXPECT_FALSE(IsOkReply(""));
  EXPECT_TRUE(IsErrReply("-err nope"));
  EXPECT_FALSE(IsErrReply("-ER"));
  EXPECT_TRUE(SaysLocked("-ERR [IN-USE] Mailbox is LoCkEd by another session"));
  EXPECT_FALSE(SaysLocked("-ERR bad password"));
  EXPECT_FALSE(SaysLocked("lockedERR"));  // only the text after the first four characters counts
}

// The digest is upper-case hex. The user and password commands use lower-case keywords and pass a
// password with blanks as it is; CommandLine appends CR LF.
TEST(Pop3Commands, ApopDigestIsUpperCaseMd5OfTimestampAndPassword) {
  // The example of RFC 1939, in upper case.
  EXPECT_EQ(ApopCommand("mrose", "<1896.697170952@dbc.mtview.ca.us>", "tanstaaf"),
            "APOP mrose C4C9334BAC560ECC979E58001B3E22FB");
  EXPECT_EQ(UserCommand("alice"), "user alice");
  EXPECT_EQ(PassCommand("p w"), "pass p w");
  EXPECT_EQ(CommandLine("STAT"), "STAT\r\n");
}

// "AUTH LOGIN" in any case counts when it begins at the fifth character or later, so "XAUTH LOGIN"
// at index 5 is accepted, while one at index 0 or with another word between AUTH and LOGIN is not.
TEST(SmtpReplies, AuthLoginOnlyFromTheFifthCharacter) {
  EXPECT_TRUE(OffersAuthLogin("250-AUTH LOGIN PLAIN"));
  EXPECT_TRUE(OffersAuthLogin("250 auth login"));
  EXPECT_FALSE(OffersAuthLogin("250-AUTH=LOGIN"));
  EXPECT_FALSE(OffersAuthLogin("250-AUTH PLAIN LOGIN"));
  EXPECT_FALSE(OffersAuthLogin("AUTH LOGIN"));  // at the first character
  EXPECT_TRUE(OffersAuthLogin("250-XAUTH LOGIN"));
}

// Only the two exact challenge texts get an answer; one differing in letter case, an empty or
// missing challenge, or text that is not valid base64 gets nullopt.
TEST(SmtpReplies, AnswersOnlyTheTwoKnownChallenges) {
  EXPECT_EQ(AuthLoginAnswer("334 VXNlcm5hbWU6", "alice", "pw"), "YWxpY2U=");
  EXPECT_EQ(AuthLoginAnswer("334 UGFzc3dvcmQ6", "alice", "wonderland"), "d29uZGVybGFuZA==");
  EXPECT_EQ(AuthLoginAnswer("334 dXNlcm5hbWU6", "alice", "pw"), std::nullopt);  // "username:"
  EXPECT_EQ(AuthLoginAnswer("334 ", "alice", "pw"), std::nullopt);
  EXPECT_EQ(AuthLoginAnswer("334", "alice", "pw"), std::nullopt);
  EXPECT_EQ(AuthLoginAnswer("334 not base64!", "alice", "pw"), std::nullopt);
}

// Both parts are trimmed; a sender without "@" gets the suffix, and the address is wrapped in
// angle brackets. An empty friendly name falls back to the trimmed user name.
TEST(SmtpMessage, SenderAndRecipient) {
  EXPECT_EQ(SenderAddress(" bob@home.example ", "@isp.example"), "<bob@home.example>");
  EXPECT_EQ(SenderAddress("bob", " @isp.example "), "<bob@isp.example>");
  EXPECT_EQ(SenderName("", " bob "), "bob");
  EXPECT_EQ(SenderName("Mail Test", "bob"), "Mail Test");
  EXPECT_EQ(MailFromCommand("<bob@isp.example>"), "MAIL FROM: <bob@isp.example>");
  EXPECT_EQ(RcptToCommand("desk@isp.example"), "RCPT TO: <desk@isp.example>");
  EXPECT_EQ(EhloCommand("BOX"), "EHLO BOX");
}

// A literal backslash-n becomes CR LF, while a backslash-n, dot, backslash-n run is removed whole:
// "one\\n.\\ntwo" gives "onetwo".
TEST(SmtpMessage, BodyRules) {
  EXPECT_EQ(MessageBody("one\\ntwo"), "one\r\ntwo");
  EXPECT_EQ(MessageBody("one\\n.\\ntwo"), "onetwo");
  EXPECT_EQ(MessageBody("plain"), "plain");
}

TEST(SmtpMessage, TheLinesInOrderWithLeadingDotsDoubled) {
  TestMessage m{"Mail Test",
                "<bob@isp.example>",
                "Help Desk",
                "desk@isp.example",
                "Hello",
                "Acme Internet and Email Tools",
                ".\r\nline\r\n..two\r\n"};
  // Headers, a blank line, then the body with a dot added before each line starting with a dot
  // (".." and "...two"), then a blank line and the closing ".". "To:" has no blank before "<"
  // while "From:" has.
  EXPECT_EQ(TestMessageText(m),
            "From: Mail Test <bob@isp.example>\r\n"
            "To: Help Desk<desk@isp.example>\r\n"
            "Subject: Hello\r\n"
            "X-Priority: 1\r\n"
            "X-MSMail-Priority: High\r\n"
            "X-Mailer: Acme Internet and Email Tools\r\n"
            "\r\n"
            "..\r\n"
            "line\r\n"
            "...two\r\n"
            "\r\n"
            ".\r\n");
}

// STAT needs two numbers after "+OK"; extra blanks and trailing text are allowed, but a number
// beyond int range fails. A list entry rounds fractional bytes: 1536.6 gives 1537.
TEST(MailboxReplies, StatAndListNeedTwoNumbers) {
  EXPECT_EQ(ParseStatReply("+OK 12 345678")->messages, 12);
  EXPECT_EQ(ParseStatReply("+OK   3   99  extra")->bytes, 99);
  EXPECT_FALSE(ParseStatReply("+OK"));
  EXPECT_FALSE(ParseStatReply("+OK 12"));
  EXPECT_FALSE(ParseStatReply("+OK twelve 5"));
  EXPECT_FALSE(ParseStatReply("+OK 99999999999 5"));
  EXPECT_EQ(ParseListEntry("7 1536")->number, 7);
  EXPECT_EQ(ParseListEntry("7 1536.6")->bytes, 1537);  // rounded
  EXPECT_FALSE(ParseListEntry("."));
  EXPECT_FALSE(ParseListEntry("7"));
  EXPECT_FALSE(ParseListEntry(""));
}

// Bytes are divided by 1024 and shown with one to three decimals: 1536 is 1.5, 1000 is 0.9765...
// shown as 0.977, 2048 is 2.0. SizeNumberText keeps three: 353974 / 1024 = 345.6777 gives
// "345.678".
TEST(MailboxReplies, SizeTextHasOneToThreeDecimals) {
  EXPECT_EQ(SizeText(1536, '.'), "1.5KB");
  EXPECT_EQ(SizeText(1000, '.'), "0.977KB");
  EXPECT_EQ(SizeText(2048, '.'), "2.0KB");
  EXPECT_EQ(SizeText(0, '.'), "0.0KB");
  EXPECT_EQ(SizeText(1536, ','), "1,5KB");
  EXPECT_EQ(SizeNumberText(353974, '.'), "345.678");
  EXPECT_EQ(SizeNumberText(2147483647, '.'), "2097151.999");
}

// The header name matches in any case, the value is trimmed and its encoded words decoded; other
// headers and lines starting with a blank give nothing.
TEST(MailboxReplies, HeaderPrefixesInAnyCase) {
  EXPECT_EQ(HeaderColumn("FROM:  x  ")->value, "x");
  EXPECT_EQ(HeaderColumn("FROM: x")->column, MessageColumn::kFrom);
  EXPECT_EQ(HeaderColumn("subject:Hi")->column, MessageColumn::kSubject);
  EXPECT_EQ(HeaderColumn("To: a")->column, MessageColumn::kTo);
  EXPECT_EQ(HeaderColumn("Date: today")->column, MessageColumn::kDate);
  EXPECT_FALSE(HeaderColumn("Reply-To: a"));
  EXPECT_FALSE(HeaderColumn(" from: continuation"));
  EXPECT_EQ(HeaderColumn("Subject: =?ISO-8859-1?Q?Gr=FC=DFe?=")->value,
            "Gr\xFC\xDF"
            "e");
}

// Decoded words become single-byte text, with "?" for characters it lacks; blanks between two
// encoded words are dropped. An unknown character set, a broken encoding or an unfinished word is
// kept as written.
TEST(EncodedWords, DecodedOrShownAsTheyCame) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"=?UTF-8?B?R3LDvMOfZSBhdXMgTcO8bmNoZW4=?=",
       "Gr\xFC\xDF"
       "e aus M\xFCnchen"},
      {"=?ISO-8859-1?Q?caf=E9_au_lait?=", "caf\xE9 au lait"},
      {"=?utf-8?q?price_=E2=82=AC5?=",
       "price \x80"
       "5"},                                                 // the euro sign of Windows-1252
      {"=?UTF-8?B?5pel5pys?=", "??"},                        // not in the ANSI text
      {"=?UTF-8?Q?a?= =?UTF-8?Q?b?=", "ab"},                 // blanks between words go
      {"Re: =?UTF-8?Q?a?= plain", "Re: a plain"},            // around plain text they stay
      {"=?KOI8-R?B?8NLJ18XU?=", "=?KOI8-R?B?8NLJ18XU?="},    // unknown character set
      {"=?UTF-8?B?not*base64?=", "=?UTF-8?B?not*base64?="},  // broken encoding
      {"=?UTF-8?Q?bad=ZZ?=", "=?UTF-8?Q?bad=ZZ?="},
      {"=?UTF-8?B?/w==?=", "=?UTF-8?B?/w==?="},  // not UTF-8
      {"=?UTF-8?X?abc?=", "=?UTF-8?X?abc?="},
      {"=?UTF-8?Q?unfinished", "=?UTF-8?Q?unfinished"},
      {"plain text", "plain text"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeEncodedWords(c.in), c.out) << c.in;
}

// Rounds to the nearest whole percent: 1/3 is 33.3 giving 33, 2/3 is 66.7 giving 67; a total of 0
// gives 0.
TEST(MailboxProgress, RoundedAndUnrounded) {
  EXPECT_EQ(RoundedPercent(1, 3), 33);
  EXPECT_EQ(RoundedPercent(2, 3), 67);
  EXPECT_EQ(RoundedPercent(3, 3), 100);
  EXPECT_EQ(RoundedPercent(1, 0), 0);
}

}  // namespace
}  // namespace kx
