#pragma once

namespace munvelak {

// What the program does when an exception escapes: the exception's message on
// standard error, when it has one, and std::abort. Unlike the C++ library's
// own handler it prints no demangled type name, so it needs no demangler: the
// static program takes it as its terminate handler and is 44 KiB smaller.
[[noreturn]] void TerminateWithMessage() noexcept;

}  // namespace munvelak
