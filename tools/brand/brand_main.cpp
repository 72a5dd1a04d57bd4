// kestrix-brand: writes a provider's configuration into a copy of kestrix.exe, and reads it back.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "branding.h"

namespace {

// Command-line front end with three commands. apply reads a provider INI file and an executable,
// brands the image and writes it atomically to the output, which is the input itself by default.
// show and id read an image and print its configuration text or its unique ID. Errors print to
// stderr with exit status 1, and usage mistakes with status 2.
constexpr char kUsage[] =
    "usage: kestrix-brand apply --config PROVIDER.INI [--id 32-HEX-DIGITS] [--force] KESTRIX.EXE [-o OUT.EXE]\n"
    "       kestrix-brand show KESTRIX.EXE    print the configuration a copy carries\n"
    "       kestrix-brand id KESTRIX.EXE      print the unique ID that \"kestrix.exe /id\" shows\n";

int Fail(const std::string& message) {
  std::cerr << "kestrix-brand: error: " << message << "\n";
  return 1;
}

int Usage(const std::string& message) {
  std::cerr << "kestrix-brand: " << message << "\n" << kUsage;
  return 2;
}

int Apply(const std::vector<std::string>& args) {
  std::string config, identifier, input, output;
  bool force = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it; returns false when the
    // option is the last argument.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (a == "--config") {
      if (!value(config)) return Usage("--config needs a file");
    } else if (a == "--id") {
      if (!value(identifier)) return Usage("--id needs 32 hexadecimal digits");
    } else if (a == "-o") {
      if (!value(output)) return Usage("-o needs a file");
    } else if (a == "--force") {
      force = true;
    } else if (!a.empty() && a[0] == '-') {
      return Usage("unknown option " + a);
    } else if (input.empty()) {
      input = a;
    } else {
      return Usage("more than one executable given");
    }
  }
  if (config.empty()) return Usage("apply needs --config");
  if (input.empty()) return Usage("apply needs the executable to brand");
  // Without -o the executable is branded in place.
  if (output.empty()) output = input;

  std::string error;
  const auto ini = kx::brand::ReadWholeFile(config, error);
  if (!ini) return Fail(error);
  // ApplyBranding runs this check as well; running it here first makes an encoding error name the
  // config file rather than the executable.
  const auto provider = kx::brand::ProviderIniText(*ini);
  if (!provider.error.empty()) return Fail(config + ": " + provider.error);
  const auto image = kx::brand::ReadWholeFile(input, error);
  if (!image) return Fail(error);
  // An empty identifier lets ApplyBranding pick a random one, which is printed on success.
  const auto branded = kx::brand::ApplyBranding(*image, provider.text, identifier, force);
  if (!branded.error.empty()) return Fail(input + ": " + branded.error);
  if (!kx::brand::ReplaceFileAtomically(output, branded.image, error)) return Fail(error);
  std::cout << "branded " << output << " with identifier " << branded.identifier << "\n";
  return 0;
}

int Read(const std::string& command, const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage(command + " takes one executable");
  std::string error;
  const auto image = kx::brand::ReadWholeFile(args[0], error);
  if (!image) return Fail(error);
  const auto info = kx::brand::ReadBranding(*image);
  if (!info.error.empty()) return Fail(args[0] + ": " + info.error);
  if (command == "id") {
    std::cout << info.unique_id << "\n";
  } else {
    std::cout << info.ini_text;
    // A newline is added only when the stored text lacks a final one, so non-empty output always
    // ends a line.
    if (!info.ini_text.empty() && info.ini_text.back() != '\n') std::cout << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("no command given");
  const std::string command = argv[1];
  // The arguments after the command are passed on without it.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "apply") return Apply(args);
  if (command == "show" || command == "id") return Read(command, args);
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  return Usage("unknown command " + command);
}
