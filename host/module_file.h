// A first look at a module file before the dynamic loader maps it.
//
// The loader maps a shared object's segments straight from the file and trusts its headers: a
// file cut short (a copy broken off, a build still writing it) maps pages past its end, and the
// first touch of them kills the process with SIGBUS instead of failing the load. The headers are
// read here, bounded by the file's size, so that such a file is refused by name.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// Empty when the loader may map the file; else why not ("truncated: ..."). A file that is not
// native ELF at all is left for the loader to name, as it does cleanly.
std::string module_file_problem(const std::filesystem::path& file);

}  // namespace host
