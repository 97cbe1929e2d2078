#include "spiceValue.h"

#include <charconv>
#include <cmath>

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i]))
      return false;
  return true;
}

struct scale {
  const char* suffix;
  int exponent;
};

// The scale a letter (with what follows it) stands for, and how many characters it takes.
std::optional<std::pair<scale, std::size_t>> scaleAt(std::u16string_view text, std::size_t at,
                                                     bool resistor) {
  if (at >= text.size())
    return std::nullopt;
  const char16_t c = text[at];
  if ((c == u'M' || c == u'm') && equalsIgnoringCase(text.substr(at, 3), u"meg"))
    return std::pair{scale{"Meg", 6}, 3};
  switch (c) {
  case u'p':
  case u'P':
    return std::pair{scale{"p", -12}, 1};
  case u'n':
  case u'N':
    return std::pair{scale{"n", -9}, 1};
  case u'u':
  case u'U':
  case u'\u00B5':
  case u'\u03BC':
    return std::pair{scale{"u", -6}, 1};
  case u'm':
    return std::pair{scale{"m", -3}, 1};
  case u'M':
    return resistor ? std::pair{scale{"Meg", 6}, std::size_t{1}}
                    : std::pair{scale{"m", -3}, std::size_t{1}};
  case u'k':
  case u'K':
    return std::pair{scale{"k", 3}, 1};
  case u'G':
  case u'g':
    return std::pair{scale{"G", 9}, 1};
  case u'T':
  case u't':
    return std::pair{scale{"T", 12}, 1};
  default:
    return std::nullopt;
  }
}

// The units a value may end with; they are dropped.
bool isUnit(std::u16string_view rest) {
  for (std::u16string_view unit : {u"", u"F", u"H", u"V", u"A", u"W", u"Hz", u"R", u"ohm", u"ohms",
                                   u"\u03A9", u"\u2126", u"s"})
    if (equalsIgnoringCase(rest, unit))
      return true;
  return false;
}

// Letters that stand for a decimal point between digits besides the scale letters: R for ohms,
// V for volts.
bool isUnitPoint(char16_t c) { return c == u'R' || c == u'r' || c == u'V' || c == u'v'; }

} // namespace

std::optional<spiceNumber> readComponentValue(std::u16string_view text, bool resistor,
                                              bool signedValue) {
  while (!text.empty() && text.front() == u' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ')
    text.remove_suffix(1);
  std::string mantissa;
  std::size_t i = 0;
  if (signedValue && i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-')
      mantissa.push_back('-');
    ++i;
  }
  const std::size_t digitsStart = i;
  while (i < text.size() && isDigit(text[i]))
    mantissa.push_back(static_cast<char>(text[i++]));
  std::optional<scale> chosen;
  bool hasPoint = false;
  if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
    hasPoint = true;
    ++i;
  } else if (i > digitsStart) {
    // A scale letter or R or V between digits is the decimal point: 4k7, 1M5, 4R7, 3V3.
    const auto s = scaleAt(text, i, resistor);
    const std::size_t width = s ? s->second : 1;
    if (i + width < text.size() && isDigit(text[i + width]) &&
        (s || isUnitPoint(text[i]))) {
      if (s)
        chosen = s->first;
      hasPoint = true;
      i += width;
    }
  }
  if (hasPoint) {
    std::string fraction;
    while (i < text.size() && isDigit(text[i]))
      fraction.push_back(static_cast<char>(text[i++]));
    if (!fraction.empty())
      mantissa += "." + fraction;
  }
  if (mantissa.empty() || mantissa == "-" || (i == digitsStart && !hasPoint))
    return std::nullopt;
  if (!chosen) {
    if (const auto s = scaleAt(text, i, resistor)) {
      // A lone letter that is also a unit (F, H, T...) is no scale when nothing follows it that
      // makes it one; "1F" is one farad, "1T" a tera.
      chosen = s->first;
      i += s->second;
    }
  }
  if (!isUnit(text.substr(i)))
    return std::nullopt;
  if (mantissa.front() == '.' || mantissa.starts_with("-."))
    mantissa.insert(mantissa.front() == '-' ? 1 : 0, "0");
  spiceNumber result;
  double number = 0; // from_chars reads the same whatever the locale
  std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), number);
  result.number = number * std::pow(10.0, chosen ? chosen->exponent : 0);
  result.text = mantissa + (chosen ? chosen->suffix : "");
  return result;
}

std::string spiceNumberText(double number) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 6);
  return std::string(buffer, end.ptr);
}
