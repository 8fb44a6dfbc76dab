/*
 * Checks how the character encoding is found from the environment: whether a locale name means
 * UTF-8, and which variable supplies the name. The second test changes the real environment of the
 * process, so ScopedVariable puts each old value back when it goes out of scope.
 */
#include "tty/locale_codeset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace munvelak {
namespace {

TEST(LocaleCodeset, NamesCompareTheirCodesetAsTheCLibraryDoes) {
  struct Case {
    const char* name;
    bool utf8;
  };
  // The codeset is the part between the dot and any @, and it has to match whole: UTF-8 without a
  // dot, UTF-8x, and an empty codeset with UTF-8 after the @ are all refused.
  const Case cases[] = {
      {"C.UTF-8", true},          {"C.utf8", true},
      {"en_US.UTF-8", true},      {"de_DE.utf-8@euro", true},
      {"sr_RS.UTF8@latin", true}, {"C", false},
      {"POSIX", false},           {"", false},
      {"en_US", false},           {"en_US.ISO-8859-1", false},
      {"ja_JP.eucJP", false},     {"UTF-8", false},
      {"en_US.UTF-16", false},    {"en_US.UTF-8x", false},
      {"xx.@UTF-8", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocaleNameIsUtf8(c.name), c.utf8) << '"' << c.name << '"';
  }
}

// Sets (or, with nullopt, unsets) one variable for a test, and puts it back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      // Copied, because setenv and unsetenv may invalidate the pointer that getenv returned.
      old_ = old;
    }
    Set(value);
  }
  ~ScopedVariable() { Set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LocaleCodeset, TheNameComesFromLcAllThenLcCtypeThenLang) {
  struct Case {
    std::optional<std::string> lcAll, lcCtype, lang;
    const char* name = nullptr;
  };
  // An empty value counts as unset: in the second case LC_ALL is empty, so LC_CTYPE decides. With
  // nothing left the name is C.
  const Case cases[] = {
      {"C", "C.UTF-8", "C.UTF-8", "C"},         {"", "en_US.UTF-8", "C", "en_US.UTF-8"},
      {std::nullopt, "", "C.UTF-8", "C.UTF-8"}, {std::nullopt, std::nullopt, "C.utf8", "C.utf8"},
      {std::nullopt, std::nullopt, "", "C"},    {std::nullopt, std::nullopt, std::nullopt, "C"},
  };
  for (const Case& c : cases) {
    const ScopedVariable lcAll("LC_ALL", c.lcAll);
    const ScopedVariable lcCtype("LC_CTYPE", c.lcCtype);
    const ScopedVariable lang("LANG", c.lang);
    EXPECT_EQ(CharacterLocaleName(), c.name) << "expected " << c.name;
  }
}

}  // namespace
}  // namespace munvelak
