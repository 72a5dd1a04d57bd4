/*
 * A table of INI documents, each with a section and key to look up and the value expected back,
 * shared by the reader tests.
 */
#pragma once
// INI reading cases with the answers of the system's profile reader. The native tests check our
// reader against them; the Windows tests check the system's GetPrivateProfileStringA too.

namespace kx::test {

// One lookup. what labels a failing row, and ini is the whole document. expected is the answer
// when the caller's default is empty, so absent keys also expect an empty string.
struct IniCase {
  const char* what;
  const char* ini;
  const char* section;
  const char* key;
  const char* expected;
};

// The rows pin the less obvious rules. Only the first section of a name is searched, a repeated
// key answers with its first value, and lines before any header belong to no section. A header's
// name runs to its last ']'.
inline constexpr IniCase kIniCases[] = {
    {"plain", "[A]\r\nk=v\r\n", "A", "k", "v"},
    {"section and key ignore case", "[Connection Tools]\nISPServer=x\n", "connection tools", "ispserver", "x"},
    {"blanks around key and value", "[A]\n  key  =   some value   \n", "A", "key", "some value"},
    {"requested names are trimmed", "[A]\nk=v\n", " A ", " k ", "v"},
    {"double quotes stripped", "[A]\nk=\"quoted value\"\n", "A", "k", "quoted value"},
    {"single quotes stripped", "[A]\nk='v'\n", "A", "k", "v"},
    {"unmatched quote kept", "[A]\nk=\"v\n", "A", "k", "\"v"},
    {"first key of a name wins", "[A]\nk=1\nk=2\n", "A", "k", "1"},
    {"first section of a name only", "[A]\nx=1\n[B]\n[A]\nk=2\n", "A", "k", ""},
    {"key in another section", "[A]\nk=1\n[B]\nk=2\n", "B", "k", "2"},
    {"absent section", "[A]\nk=1\n", "C", "k", ""},
    {"absent key", "[A]\nk=1\n", "A", "j", ""},
    {"keys before any section are unreachable", "k=1\n[A]\n", "A", "k", ""},
    {"equals in the value", "[A]\nk=a=b\n", "A", "k", "a=b"},
    {"empty value", "[A]\nk=\n", "A", "k", ""},
    {"section text up to the last bracket", "[A]]\nk=v\n", "A]", "k", "v"},
    {"blank lines and indentation", "\n\n   [A]   \n\n\t k=v\n", "A", "k", "v"},
    {"window1wh with a comma", "[skinning]\nwindow1wh=481,121\n", "skinning", "window1wh", "481,121"},
};

}  // namespace kx::test
