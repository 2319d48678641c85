#include "ini_text.h"

#include <algorithm>
#include <vector>

#include "ansi_codepage.h"

namespace zantu {
namespace {

enum class Encoding { kAnsi, kUtf8, kUtf16Le, kUtf16Be };

constexpr char16_t kReplacement = u'\uFFFD';

// The file as UTF-16, with the byte offset where each code unit's character
// starts, so that an edit found in the text can be made in the bytes.
struct Text {
  Encoding encoding = Encoding::kAnsi;
  std::u16string units;
  std::vector<std::size_t> at;  // one more than units: the end of the last character
};

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// Character by character as the system's converter reads them, so that a
// line break after a lead byte belongs to that character, as it does there.
void DecodeAnsi(std::string_view bytes, std::size_t from, Text& text) {
  const std::string_view body = bytes.substr(from);
  const std::size_t start = text.units.size();
  text.units.resize(start + body.size());
  text.units.resize(start + AnsiToUtf16(body, text.units.data() + start));
  for (std::size_t i = from; i < bytes.size(); i += AnsiCharSize(bytes.substr(i))) {
    text.at.push_back(i);
  }
}

// The length of a well-formed UTF-8 sequence at `i` and its code point, or 0.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t i, char32_t& code) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  std::size_t size = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2, code = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3, code = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + size > bytes.size()) return 0;
  for (std::size_t k = 1; k < size; ++k) {
    const auto next = static_cast<unsigned char>(bytes[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return size;
}

void DecodeUtf8(std::string_view bytes, std::size_t from, Text& text) {
  for (std::size_t i = from; i < bytes.size();) {
    char32_t code = 0;
    const std::size_t size = Utf8Sequence(bytes, i, code);
    if (size == 0) {
      text.units.push_back(kReplacement);
      text.at.push_back(i);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      text.units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      text.at.push_back(i);
      text.units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      text.units.push_back(static_cast<char16_t>(code));
    }
    text.at.push_back(i);
    i += size;
  }
}

void DecodeUtf16(std::string_view bytes, std::size_t from, bool big_endian, Text& text) {
  // A stray last byte is no character; it stays after the text.
  for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    text.units.push_back(
        static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first));
    text.at.push_back(i);
  }
}

// Only a byte-order mark tells the system that a file is not in the ANSI
// code page.
Text Decode(std::string_view bytes) {
  Text text;
  std::size_t body = 0;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    text.encoding = Encoding::kUtf8, body = 3;
    DecodeUtf8(bytes, body, text);
  } else if (StartsWith(bytes, "\xFF\xFE")) {
    text.encoding = Encoding::kUtf16Le, body = 2;
    DecodeUtf16(bytes, body, false, text);
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    text.encoding = Encoding::kUtf16Be, body = 2;
    DecodeUtf16(bytes, body, true, text);
  } else {
    DecodeAnsi(bytes, body, text);
  }
  const bool utf16 = text.encoding == Encoding::kUtf16Le || text.encoding == Encoding::kUtf16Be;
  const std::size_t end = utf16 ? body + 2 * text.units.size() : bytes.size();
  text.at.push_back(end);
  return text;
}

// New text, all ASCII, in the file's own encoding.
std::string Encode(std::string_view ascii, Encoding encoding) {
  std::string bytes;
  for (char c : ascii) {
    if (encoding == Encoding::kUtf16Be) bytes.push_back('\0');
    bytes.push_back(c);
    if (encoding == Encoding::kUtf16Le) bytes.push_back('\0');
  }
  return bytes;
}

// The blanks the system trims around lines, names and values; other spaces,
// the ideographic one included, are part of the text.
bool IsBlank(char16_t unit) {
  return unit == u' ' || (unit >= u'\t' && unit <= u'\r') || unit == u'\x1A';
}

enum class Kind { kBlank, kComment, kSection, kKey };

// One line, as positions in Text::units.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;   // before the line break
  std::size_t next = 0;  // after the line break
  Kind kind = Kind::kBlank;
  std::size_t name_begin = 0;
  std::size_t name_end = 0;
  bool has_value = false;  // the line has an "="
  std::size_t value_begin = 0;
  std::size_t value_end = 0;
};

void ParseContent(const std::u16string& u, Line& line) {
  std::size_t begin = line.begin;
  std::size_t end = line.end;
  while (begin < end && IsBlank(u[begin])) ++begin;
  while (end > begin && IsBlank(u[end - 1])) --end;
  if (begin == end) return;
  // The system keeps comment lines as keys that no real name can match.
  if (u[begin] == u';' || u[begin] == u'#') {
    line.kind = Kind::kComment;
    return;
  }
  if (u[begin] == u'[') {
    // The name ends at the last "]"; whatever follows it is ignored.
    std::size_t close = end - 1;
    while (close > begin && u[close] != u']') --close;
    if (close > begin) {
      line.kind = Kind::kSection;
      line.name_begin = begin + 1;
      line.name_end = close;
      return;
    }
  }
  line.kind = Kind::kKey;
  line.name_begin = begin;
  const std::size_t equals = u.find(u'=', begin);
  if (equals == std::u16string::npos || equals >= end) {
    line.name_end = end;
    return;
  }
  line.name_end = equals;
  while (line.name_end > begin && IsBlank(u[line.name_end - 1])) --line.name_end;
  line.has_value = true;
  line.value_begin = equals + 1;
  while (line.value_begin < end && IsBlank(u[line.value_begin])) ++line.value_begin;
  line.value_end = end;
}

std::vector<Line> SplitLines(const std::u16string& u) {
  std::vector<Line> lines;
  for (std::size_t pos = 0; pos < u.size();) {
    Line line;
    line.begin = pos;
    while (pos < u.size() && u[pos] != u'\r' && u[pos] != u'\n') ++pos;
    line.end = pos;
    if (pos < u.size() && u[pos] == u'\r') ++pos;
    if (pos < u.size() && u[pos] == u'\n' && (pos == line.end || u[pos - 1] == u'\r')) ++pos;
    line.next = pos;
    ParseContent(u, line);
    lines.push_back(line);
  }
  return lines;
}

// Names and values are C strings to the system: a NUL ends them.
std::u16string_view CutAtNul(std::u16string_view text) {
  return text.substr(0, std::min(text.find(u'\0'), text.size()));
}

bool SameName(std::u16string_view name, std::string_view wanted) {
  name = CutAtNul(name);
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; };
  return std::equal(
      name.begin(), name.end(), wanted.begin(), wanted.end(),
      [&](char16_t a, char b) { return lower(a) == lower(static_cast<char16_t>(b)); });
}

std::u16string_view Slice(const std::u16string& u, std::size_t begin, std::size_t end) {
  return std::u16string_view(u).substr(begin, end - begin);
}

// Where the section and the key are: indexes into the lines, or npos.
struct Place {
  std::size_t section = std::string::npos;
  std::size_t key = std::string::npos;
  std::size_t section_last = std::string::npos;  // the last line of the section
};

Place Find(const std::u16string& u, const std::vector<Line>& lines, std::string_view section,
           std::string_view key) {
  Place place;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (place.section == std::string::npos) {
      if (line.kind == Kind::kSection &&
          SameName(Slice(u, line.name_begin, line.name_end), section))
        place.section = place.section_last = i;
      continue;
    }
    if (line.kind == Kind::kSection) break;
    place.section_last = i;
    if (line.kind == Kind::kKey && place.key == std::string::npos &&
        SameName(Slice(u, line.name_begin, line.name_end), key)) {
      place.key = i;
    }
  }
  return place;
}

}  // namespace

std::string ReadIniValue(std::string_view file, std::string_view section, std::string_view key) {
  // No file yet (a first start): nothing to read, and nothing to set up to
  // read it.
  if (file.empty()) return {};
  const Text text = Decode(file);
  const std::vector<Line> lines = SplitLines(text.units);
  const Place place = Find(text.units, lines, section, key);
  if (place.key == std::string::npos || !lines[place.key].has_value) return {};
  const Line& line = lines[place.key];
  std::u16string_view value = CutAtNul(Slice(text.units, line.value_begin, line.value_end));

  // Matching quotes come off, but the closing one only when the whole value
  // fits the buffer: the system removes the last character it copied.
  constexpr std::size_t kBuffer = kIniValueMax + 1;
  bool quoted = false;
  if (value.size() > 1 && (value.front() == u'"' || value.front() == u'\'') &&
      value.back() == value.front()) {
    quoted = true;
    value.remove_prefix(1);
  }
  std::u16string copied(value.substr(0, kIniValueMax));
  if (quoted && kBuffer >= value.size()) copied.pop_back();

  std::string ansi = Utf16ToAnsi(copied);
  if (ansi.size() > kIniValueMax) ansi.resize(kIniValueMax);
  return ansi;
}

std::optional<std::string> SetIniValue(std::string_view file, std::string_view section,
                                       std::string_view key, std::string_view value) {
  const Text text = Decode(file);
  const std::vector<Line> lines = SplitLines(text.units);
  const Place place = Find(text.units, lines, section, key);
  const std::string crlf = Encode("\r\n", text.encoding);

  std::size_t from = 0;  // the bytes [from, to) give way to `insert`
  std::size_t to = 0;
  std::string insert;
  if (place.key != std::string::npos) {
    const Line& line = lines[place.key];
    if (line.has_value) {
      const std::u16string_view old = CutAtNul(Slice(text.units, line.value_begin, line.value_end));
      if (std::equal(old.begin(), old.end(), value.begin(), value.end())) return std::nullopt;
      from = text.at[line.value_begin];
      to = text.at[line.value_end];
      insert = Encode(value, text.encoding);
    } else {
      // Right after the name as the system reads it, before any NUL: a lone
      // lead byte at the end of the line would take an '=' put after it.
      const std::size_t name_end =
          line.name_begin + CutAtNul(Slice(text.units, line.name_begin, line.name_end)).size();
      from = to = text.at[name_end];
      insert = Encode("=", text.encoding) + Encode(value, text.encoding);
    }
  } else {
    // A new key goes after the section's last key, so that blank lines and
    // comments in front of the next section stay with that section.
    std::size_t anchor = std::string::npos;
    if (place.section != std::string::npos) {
      anchor = place.section;
      for (std::size_t i = place.section + 1; i <= place.section_last; ++i) {
        if (lines[i].kind == Kind::kKey) anchor = i;
      }
    } else if (!lines.empty()) {
      anchor = lines.size() - 1;
    }
    const bool open_line = anchor != std::string::npos && lines[anchor].next == lines[anchor].end;
    from = to = anchor == std::string::npos ? text.at.back() : text.at[lines[anchor].next];
    if (open_line) insert += crlf;
    if (place.section == std::string::npos) {
      insert += Encode("[", text.encoding) + Encode(section, text.encoding) +
                Encode("]", text.encoding) + crlf;
    }
    insert += Encode(key, text.encoding) + Encode("=", text.encoding) +
              Encode(value, text.encoding) + crlf;
  }

  std::string edited(file.substr(0, from));
  edited += insert;
  edited += file.substr(to);
  return edited;
}

}  // namespace zantu
