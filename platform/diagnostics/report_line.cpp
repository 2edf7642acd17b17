/*
 * Formats one report as a JSON line in a fixed buffer, using only the stack and no locale or time
 * functions. FormatReportLine sends the fields through Out, which counts bytes and notes when one
 * did not fit. The leading fields must fit or the result is 0; backtrace frames are then added one
 * at a time, and the first that overflows is rolled back. The bytes that close the JSON are held
 * back from Out's capacity, so they can be added in either case.
 */
#include "platform/diagnostics/report_line.h"

#include <cstring>

namespace engine::diagnostics {

namespace {

// A bounded writer; once full it stops writing and remembers that it overflowed.
class Out {
 public:
  Out(char* buf, std::size_t cap) : buf_(buf), cap_(cap) {}
  void Char(char c) {
    // Filling the buffer exactly is no overflow; full_ is set only when a byte is refused. The
    // bytes before that stay valid, which Rewind relies on.
    if (n_ < cap_) buf_[n_++] = c;
    else full_ = true;
  }
  void Raw(std::string_view s) {
    for (char c : s) Char(c);
  }
  // Digits come out lowest first, so they are collected in d and written backwards; padding zeros
  // are added last and so end up in front. Unsigned(7, 2) gives "07". minDigits must not exceed
  // the 24 places of d.
  void Unsigned(unsigned long long v, int minDigits = 1) {
    char d[24];
    int k = 0;
    do {
      d[k++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v);
    while (k < minDigits) d[k++] = '0';
    while (k) Char(d[--k]);
  }
  void Hex(unsigned long long v) {
    static const char kDigits[] = "0123456789abcdef";
    Raw("0x");
    char d[20];
    int k = 0;
    do {
      d[k++] = kDigits[v & 15];
      v >>= 4;
    } while (v);
    while (k) Char(d[--k]);
  }
  // A JSON string; invalid UTF-8 bytes become '?'.
  void String(std::string_view s) {
    Char('"');
    std::size_t i = 0;
    while (i < s.size()) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c < 0x80) {
        if (c == '"' || c == '\\') {
          Char('\\');
          Char(static_cast<char>(c));
        } else if (c < 0x20) {
          static const char kDigits[] = "0123456789abcdef";
          Raw("\\u00");
          Char(kDigits[c >> 4]);
          Char(kDigits[c & 15]);
        } else {
          Char(static_cast<char>(c));
        }
        ++i;
        continue;
      }
      const std::size_t len = SequenceLength(s, i);
      if (len == 0) {
        Char('?');
        ++i;
      } else {
        Raw(s.substr(i, len));
        i += len;
      }
    }
    Char('"');
  }
  std::size_t size() const { return n_; }
  // Takes the output back to an earlier size() and clears the overflow mark, so n must come from
  // this same writer.
  void Rewind(std::size_t n) {
    n_ = n;
    full_ = false;
  }
  bool full() const { return full_; }

  // Length of the valid UTF-8 sequence at s[i] (not ASCII), or 0.
  static std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    // These second bytes look like continuation bytes but are not allowed after their lead: E0 80
    // and F0 80 start overlong forms, ED A0 a surrogate, and F4 90 a value above U+10FFFF.
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F)) return 0;
    return len;
  }

 private:
  char* buf_;
  std::size_t cap_;
  std::size_t n_ = 0;
  bool full_ = false;
};

// Civil date from days since 1970-01-01 (Howard Hinnant's algorithm); no library call, so it
// works in a signal handler.
void Civil(long long days, long long* y, unsigned* m, unsigned* d) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const auto doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<long long>(yoe) + era * 400 + (*m <= 2);
}

void Time(Out& o, long long ms) {
  // A negative time would give negative remainders, which turn into huge numbers when cast to
  // unsigned.
  if (ms < 0) ms = 0;
  const long long secs = ms / 1000;
  long long y = 0;
  unsigned m = 0, d = 0;
  // For 90061005 ms, secs is 90061: day 1 and 3661 seconds into it, written as
  // 1970-01-02T01:01:01.005Z.
  Civil(secs / 86400, &y, &m, &d);
  const long long sod = secs % 86400;
  o.Char('"');
  o.Unsigned(static_cast<unsigned long long>(y), 4);
  o.Char('-');
  o.Unsigned(m, 2);
  o.Char('-');
  o.Unsigned(d, 2);
  o.Char('T');
  o.Unsigned(static_cast<unsigned long long>(sod / 3600), 2);
  o.Char(':');
  o.Unsigned(static_cast<unsigned long long>(sod / 60 % 60), 2);
  o.Char(':');
  o.Unsigned(static_cast<unsigned long long>(sod % 60), 2);
  o.Char('.');
  o.Unsigned(static_cast<unsigned long long>(ms % 1000), 3);
  o.Raw("Z\"");
}

// Steps back while the first dropped byte is a continuation byte. With a limit of 1024 and a
// two-byte character at 1023 and 1024, the cut falls at 1023 and the character goes as a whole.
std::string_view Cut(std::string_view s, std::size_t most) {
  if (s.size() <= most) return s;
  std::size_t n = most;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

constexpr std::string_view kClose = "]}\n";

}  // namespace

std::size_t FormatReportLine(char* buf, std::size_t cap, const ReportFields& f) {
  // Keeps the subtraction in the next line from wrapping.
  if (cap < kClose.size()) return 0;
  Out o(buf, cap - kClose.size());
  o.Raw("{\"time\":");
  Time(o, f.unixMillis);
  o.Raw(",\"kind\":");
  o.String(f.kind ? f.kind : "error");
  o.Raw(f.fatal ? ",\"fatal\":true" : ",\"fatal\":false");
  o.Raw(",\"message\":");
  o.String(Cut(f.message, kMaxMessageBytes));
  o.Raw(",\"version\":");
  o.String(f.version ? f.version : "");
  o.Raw(",\"recording\":");
  if (f.recording && *f.recording) o.String(f.recording);
  else o.Raw("null");
  o.Raw(",\"backtrace\":[");
  if (o.full()) return 0;  // the caller's buffer is smaller than the contract asks
  for (std::size_t i = 0; i < f.frameCount; ++i) {
    // Taken before the comma, so that dropping a frame also drops its separator and the array
    // stays valid JSON.
    const std::size_t before = o.size();
    const StackFrame& fr = f.frames[i];
    if (i) o.Char(',');
    o.Raw("{\"pc\":\"");
    o.Hex(fr.pc);
    o.Char('"');
    if (fr.function) {
      o.Raw(",\"function\":");
      o.String(fr.function);
    }
    if (fr.file) {
      o.Raw(",\"file\":");
      o.String(fr.file);
      o.Raw(",\"line\":");
      o.Unsigned(static_cast<unsigned long long>(fr.line > 0 ? fr.line : 0));
    }
    o.Char('}');
    if (o.full()) {
      o.Rewind(before);
      break;
    }
  }
  std::size_t n = o.size();
  // Fits without a check, because o never had these last bytes of the buffer. No terminating null
  // is written; callers use the returned length.
  std::memcpy(buf + n, kClose.data(), kClose.size());
  return n + kClose.size();
}

}  // namespace engine::diagnostics
