// A stand-in for the connection wizard, registered for ".ins" files by the end-to-end test: it
// writes what it was handed to the file named by KX_INS_RECORD (its whole command line, then the
// bytes of the file its last argument names), then waits until the file named by KX_INS_RELEASE
// exists (at most a minute), so that the test decides when the "wizard" is done. A window program,
// as the wizard is: started from one, it gets no console.

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Variable(const char* name) {
  char value[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::string(value, length) : std::string();
}

// The last argument of a command line, as the program's own argument rules split it.
std::string LastArgument(const std::string& line) {
  std::string last;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::string argument;
    bool quoted = false;
    for (; i < line.size() && (quoted || line[i] != ' '); ++i) {
      if (line[i] == '"') {
        quoted = !quoted;
      } else {
        argument += line[i];
      }
    }
    if (!argument.empty()) last = argument;
  }
  return last;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::string line = GetCommandLineA();
  std::ifstream handed(LastArgument(line), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(handed), std::istreambuf_iterator<char>()};
  handed.close();
  {
    const std::string record = Variable("KX_INS_RECORD");
    std::ofstream out(record + ".part", std::ios::binary | std::ios::trunc);
    out << line << "\n" << bytes;
    out.close();
    MoveFileExA((record + ".part").c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  const std::string release = Variable("KX_INS_RELEASE");
  for (int i = 0; i < 600 && GetFileAttributesA(release.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
  return 0;
}
