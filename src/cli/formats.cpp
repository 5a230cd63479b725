#include "cli/formats.h"

#include <algorithm>
#include <array>
#include <climits>

#include "calendar/date_of_day.h"
#include "cli/event_fields.h"
#include "dialogue/day_scan.h"
#include "dialogue/texts.h"

namespace yearevents::cli {
namespace {

// --- text: the report grid -------------------------------------------------

// The dialogue's report rows: its entries flow into rows of 80 columns, as
// on the screen. Each row is written without its trailing blanks and with a
// line feed; blank rows at the end of a year are left out.
class GridRows {
 public:
  explicit GridRows(OutputBuffer& out) : out_(out) {}

  console::Status write(std::string_view text) {
    while (!text.empty()) {
      const std::size_t part = std::min(text.size(), width - column_);
      std::copy_n(text.data(), part, row_.data() + column_);
      column_ += part;
      text.remove_prefix(part);
      if (column_ == width) endRow();
    }
    return console::Status::Ok;
  }

  void finish() {
    if (column_ > 0) endRow();
  }

 private:
  void endRow() {
    std::size_t length = column_;
    while (length > 0 && row_[length - 1] == ' ') --length;
    column_ = 0;
    if (length == 0) {
      ++blankRows_;
      return;
    }
    for (; blankRows_ > 0; --blankRows_) out_.append("\n");
    row_[length] = '\n';
    out_.append(std::string_view(row_.data(), length + 1));
  }

  OutputBuffer& out_;
  static constexpr std::size_t width = 80;
  std::array<char, width + 1> row_{};  // the row, and room for its line feed
  std::size_t column_ = 0;
  std::size_t blankRows_ = 0;
};

class TextFormat final : public ReportFormat {
 public:
  explicit TextFormat(OutputBuffer& out) : out_(out) {}

  void year(Year /*year*/, const YearEvents& events) override {
    if (!first_) out_.append("\n");  // one empty line between years
    first_ = false;
    GridRows rows(out_);
    (void)writeReport(rows, events);
    rows.finish();
  }

 private:
  OutputBuffer& out_;
  bool first_ = true;
};

// --- the columns of the machine formats ------------------------------------

constexpr std::array<std::string_view, 8> columns{"year",     "event", "day",      "month",
                                                  "calendar", "jdn",   "iso_date", "time"};

// A proleptic Gregorian date in ISO 8601, astronomical year numbering: four
// digits for 0000 to 9999, else a sign and at least four digits.
class IsoDates {
 public:
  void put(Line& line, std::int64_t jdn) {
    const AstronomicalDate date = gregorianDateOfJulianDay(jdn);
    if (date.year != cachedYear_) {
      // The events of a report mostly share one year: write it once.
      cachedYear_ = date.year;
      year_.clear();
      if (date.year > 9999) year_ << '+';
      year_.padded(date.year, 4) << '-';
    }
    line << year_.view();
    line.padded(date.month, 2) << '-';
    line.padded(date.day, 2);
  }

 private:
  std::int64_t cachedYear_ = INT64_MIN;
  Line year_;
};

void putClock(Line& line, ClockTime time) {
  line.padded(time.hours, 2) << ':';
  line.padded(time.minutes, 2);
}

// --- tsv and csv -----------------------------------------------------------

// Values separated by tabs (LF line ends) or by commas (RFC 4180, CR LF).
// No field can hold a separator, a quote or a line end, so none is quoted.
template <Edition E>
class SeparatedValues final : public ReportFormat {
 public:
  SeparatedValues(OutputBuffer& out, char separator, std::string_view lineEnd)
      : out_(out), separator_(separator), lineEnd_(lineEnd) {}

  void begin() override {
    Line line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) line << separator_;
      line << columns[i];
    }
    out_.append(line << lineEnd_);
  }

  void year(Year year, const YearEvents& events) override {
    const char s = separator_;
    Line yearText;
    yearText << year << s;
    for (const Event& event : events) {
      Line line;
      line << yearText.view() << eventName(event.kind) << s << event.date.day << s
           << event.date.month << s << calendarName(calendarOf<E>(event.date)) << s;
      const auto jdn = julianDayOf<E>(event);
      if (jdn) line << *jdn;
      line << s;
      if (jdn) isoDates_.put(line, *jdn);
      line << s;
      if (isSeasonPoint(event.kind)) putClock(line, clockTimeOf(event));
      out_.append(line << lineEnd_);
    }
  }

 private:
  OutputBuffer& out_;
  char separator_;
  std::string_view lineEnd_;
  IsoDates isoDates_;
};

// --- JSON Lines ------------------------------------------------------------

template <Edition E>
class JsonLines final : public ReportFormat {
 public:
  explicit JsonLines(OutputBuffer& out) : out_(out) {}

  void year(Year year, const YearEvents& events) override {
    Line yearText;
    yearText << "{\"year\":" << year << ",\"event\":\"";
    for (const Event& event : events) {
      Line line;
      line << yearText.view() << eventName(event.kind) << "\",\"day\":" << event.date.day
           << ",\"month\":" << event.date.month << ",\"calendar\":\""
           << calendarName(calendarOf<E>(event.date)) << "\",\"jdn\":";
      if (const auto jdn = julianDayOf<E>(event)) {
        line << *jdn << ",\"iso_date\":\"";
        isoDates_.put(line, *jdn);
        line << '"';
      } else {
        line << "null,\"iso_date\":null";
      }
      line << ",\"time\":";
      if (isSeasonPoint(event.kind)) {
        line << '"';
        putClock(line, clockTimeOf(event));
        line << '"';
      } else {
        line << "null";
      }
      out_.append(line << "}\n");
    }
  }

 private:
  OutputBuffer& out_;
  IsoDates isoDates_;
};

// --- iCalendar -------------------------------------------------------------

// Content lines of a calendar: CR LF line ends, folded after 75 octets with
// a blank at the start of each continuation line. The text is ASCII.
class ContentLines {
 public:
  explicit ContentLines(OutputBuffer& out) : out_(out) {}

  void line(const Line& content) {
    constexpr std::size_t firstLine = 75;
    constexpr std::size_t continuation = 74;  // after the leading blank
    std::string_view text = content.view();
    std::size_t part = std::min(text.size(), firstLine);
    Line folded;
    folded << text.substr(0, part);
    text.remove_prefix(part);
    while (!text.empty()) {
      part = std::min(text.size(), continuation);
      folded << "\r\n " << text.substr(0, part);
      text.remove_prefix(part);
    }
    out_.append(folded << "\r\n");
  }
  void line(std::string_view text) {
    Line content;
    content << text;
    line(content);
  }

 private:
  OutputBuffer& out_;
};

// A TEXT value: backslashes, semicolons and commas escaped.
void putEscaped(Line& line, std::string_view text) {
  for (const char c : text) {
    if (c == '\\' || c == ';' || c == ',') line << '\\';
    line << c;
  }
}

// An iCalendar DATE: the proleptic Gregorian date, four-digit year.
void putBasicDate(Line& line, std::int64_t jdn) {
  const AstronomicalDate date = gregorianDateOfJulianDay(jdn);
  line.padded(date.year, 4);
  line.padded(date.month, 2);
  line.padded(date.day, 2);
}

// An iCalendar DATE-TIME in UTC from seconds since 1970-01-01 00:00 UTC.
void putBasicDateTime(Line& line, std::int64_t seconds) {
  constexpr std::int64_t secondsPerDay = 86400;
  constexpr std::int64_t julianDayOf1970 = 2440588;  // 1 January 1970
  std::int64_t days = seconds / secondsPerDay;
  std::int64_t rest = seconds % secondsPerDay;
  if (rest < 0) {
    rest += secondsPerDay;
    --days;
  }
  putBasicDate(line, days + julianDayOf1970);
  line << 'T';
  line.padded(rest / 3600, 2);
  line.padded(rest / 60 % 60, 2);
  line.padded(rest % 60, 2);
  line << 'Z';
}

constexpr std::string_view dutchCalendarName(CalendarOfDate calendar) {
  constexpr std::string_view names[] = {"Juliaanse kalender", "Gregoriaanse kalender",
                                        "Juliaanse kalender", "Gregoriaanse kalender"};
  return names[static_cast<std::size_t>(calendar)];
}

template <Edition E>
class ICalendar final : public ReportFormat {
 public:
  ICalendar(OutputBuffer& out, const CalendarStamp& stamp) : lines_(out), stamp_(stamp) {
    putBasicDateTime(dtstamp_, stamp.seconds);
  }

  void begin() override {
    lines_.line("BEGIN:VCALENDAR");
    lines_.line("VERSION:2.0");
    Line prodid;
    lines_.line(prodid << "PRODID:-//yearevents//" << stamp_.program << ' ' << stamp_.version
                       << "//NL");
    lines_.line("CALSCALE:GREGORIAN");
  }

  void year(Year /*year*/, const YearEvents& events) override {
    for (const Event& event : events) {
      // The years were checked beforehand: every day count here is exact.
      const std::int64_t jdn = julianDayOf(event.dayNumber);
      lines_.line("BEGIN:VEVENT");
      Line line;
      lines_.line(line << "UID:" << jdn << '-' << eventName(event.kind) << "@yearevents");
      line.clear();
      lines_.line(line << "DTSTAMP:" << dtstamp_.view());
      line.clear();
      line << "DTSTART;VALUE=DATE:";
      putBasicDate(line, jdn);
      lines_.line(line);
      line.clear();
      line << "DTEND;VALUE=DATE:";
      putBasicDate(line, jdn + 1);
      lines_.line(line);
      line.clear();
      lines_.line(line << "SUMMARY:" << dutchEventName(event.kind));
      line.clear();
      line << "DESCRIPTION:";
      putDescription(line, event);
      lines_.line(line);
      lines_.line("END:VEVENT");
    }
  }

  void end() override { lines_.line("END:VCALENDAR"); }

 private:
  // The date as the report writes it, its calendar, a season point's time in
  // Jerusalem mean solar time, and the margin of the dates.
  static void putDescription(Line& line, const Event& event) {
    line << dutchEventName(event.kind) << " op " << event.date.day << ' ' << event.date.month << ' '
         << event.date.year;
    if (isSeasonPoint(event.kind)) {
      const ClockTime time = clockTimeOf(event);
      line << " om " << time.hours << ':';
      line.padded(time.minutes, 2) << " uur zonnetijd van Jeruzalem";
    }
    line << " (" << dutchCalendarName(calendarOf<E>(event.date)) << "). ";
    putEscaped(line, texts::marginLine);
  }

  ContentLines lines_;
  CalendarStamp stamp_;
  Line dtstamp_;
};

}  // namespace

template <Edition E>
std::unique_ptr<ReportFormat> makeReportFormat(Format format, OutputBuffer& out,
                                               const CalendarStamp& stamp) {
  switch (format) {
    case Format::Tsv:
      return std::make_unique<SeparatedValues<E>>(out, '\t', "\n");
    case Format::Csv:
      return std::make_unique<SeparatedValues<E>>(out, ',', "\r\n");
    case Format::Json:
      return std::make_unique<JsonLines<E>>(out);
    case Format::Ics:
      return std::make_unique<ICalendar<E>>(out, stamp);
    case Format::Text:
      break;
  }
  return std::make_unique<TextFormat>(out);
}

template std::unique_ptr<ReportFormat> makeReportFormat<Edition::Julian>(Format, OutputBuffer&,
                                                                         const CalendarStamp&);
template std::unique_ptr<ReportFormat> makeReportFormat<Edition::Gregorian>(Format, OutputBuffer&,
                                                                            const CalendarStamp&);

}  // namespace yearevents::cli
