#include "reports/output/report_text_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/file_errors.h"
#include "platform/text/control_characters.h"
#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "testing/failing_file_system.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

TEST(ReportTextWriterTest, NumberCells) {
  struct Case {
    long double value;
    int width;
    int decimals;
    std::string text;
  };
  const Case cases[] = {
      {1234.5L, 10, 2, "   1234.50"},
      {-12, 8, 2, "  -12.00"},
      {509.625L, 8, 2, "  509.63"},  // half away from zero, on the decimal value
      {-509.625L, 8, 2, " -509.63"},
      {-0.001L, 6, 2, "  0.00"},               // no "-0.00"
      {123456789.125L, 5, 2, "123456789.13"},  // wider than its cell
      {1234567.0L, 0, 2, "1234567.00"},        // no thousands separator
      {-0.05L, 7, 2, "  -0.05"},
      {1.5L, 30, 2, std::string(26, ' ') + "1.50"},  // wider than the usual cells
      {7.25L, 6, 0, "     7"},
      {0.5L, 0, 0, "1"},
  };
  for (const auto& c : cases) {
    ReportTextWriter w;
    w.Number(c.value, c.width, c.decimals);
    EXPECT_EQ(w.text(), c.text) << static_cast<double>(c.value);
  }
}

// Values around half cents, large and negative ones, and a sweep.
std::vector<long double> CentValues() {
  std::vector<long double> values = {0,         -0.0L,         0.004L,        -0.004L,
                                     0.005L,    -0.005L,       0.0049999L,    2.675L,
                                     1.005L,    -1.015L,       19.125L,       509.625L,
                                     1460.0L,   1460.004L,     99999999.995L, 999999999.99L,
                                     1e9L,      -1e9L,         1e12L + 0.25L, 3.0L / 7.0L,
                                     -2.0L / 3, 1234.5649999L, 14.235L,       0.994999L};
  for (int i = -2000; i <= 2000; ++i) values.push_back(i * 0.0025L + i * 17.31L);
  return values;
}

// Amount cells take a shortcut for values clearly off a half cent; they
// must read exactly as the general formatter writes them.
TEST(ReportTextWriterTest, AmountCellsReadAsTheGeneralFormatterWritesThem) {
  const std::vector<long double> values = CentValues();
  for (const long double value : values) {
    ReportTextWriter w;
    w.Number(value, 0, 2);
    EXPECT_EQ(w.text(), platform::FormatFixed(value, 2, '.')) << static_cast<double>(value);
  }
}

// Amounts as reports compute them (products, sums, quotients, sixfold
// stored values) at every magnitude up to beyond the shortcut's limit, and
// decimal values on and next to half cents.
TEST(ReportTextWriterTest, ManyAmountCellsReadAsTheGeneralFormatterWritesThem) {
  std::mt19937_64 random(27);
  std::uniform_int_distribution<std::int64_t> digits(-99'999'999'999'999, 99'999'999'999'999);
  std::uniform_int_distribution<int> scale(0, 14);
  std::vector<long double> values;
  for (int i = 0; i < 60000; ++i) {
    long double magnitude = 1;
    for (int e = scale(random); e > 0; --e) magnitude /= 10;
    const long double a = static_cast<long double>(digits(random)) * magnitude / 1e5L;
    const long double b = static_cast<long double>(digits(random) % 100000) / 1000;
    values.insert(values.end(), {a, a * b, a / 7, a + b, a - a / 3});
    // On a half cent as a decimal number, and a hair beside it.
    const long double half =
        static_cast<long double>(digits(random) % 10'000'000'000) / 100 + 0.005L;
    values.insert(values.end(), {half, -half, half + 1e-9L, half - 1e-9L, half * (1 + 1e-15L)});
  }
  for (const long double limit : {1e9L, 1e7L}) {
    for (int i = -50; i <= 50; ++i) values.push_back(limit + i * 0.00125L);
  }
  for (const long double value : values) {
    ReportTextWriter w;
    w.Number(value, 0, 2);
    ASSERT_EQ(w.text(), platform::FormatFixed(value, 2, '.')) << static_cast<double>(value);
  }
}

TEST(ReportTextWriterTest, WholeNumbersAndTextCellsCountCharacters) {
  ReportTextWriter w;
  w.Integer(42).Text("|").Integer(7, 3).Text("|").Integer(-5, 3).Text("|");
  w.Cell("Jän", 5).Text("|").Cell("Dezember", 3).Text("|");
  w.Padded("Empfänger:", 12).Text("|").Padded("Überweisung", 4).Text("|");
  EXPECT_EQ(w.text(), "42|  7| -5|  Jän|Dezember|Empfänger:  |Überweisung|");
}

TEST(ReportTextWriterTest, WholeNumberCellsAtTheLimits) {
  struct Case {
    long long value;
    int width;
    std::string text;
  };
  const Case cases[] = {
      {0, 0, "0"},
      {0, 3, "  0"},
      {std::numeric_limits<long long>::min(), 3, "-9223372036854775808"},
      {std::numeric_limits<long long>::max(), 21, "  9223372036854775807"},
      {-12, 40, std::string(37, ' ') + "-12"},
  };
  for (const Case& c : cases) {
    ReportTextWriter w;
    w.Integer(c.value, c.width);
    EXPECT_EQ(w.text(), c.text) << c.value << " in " << c.width;
  }
}

// Texts are kept as the Windows-1252 bytes of the platform's conversion,
// for every character and for bytes that are no UTF-8.
TEST(ReportTextWriterTest, TextBytesAreThoseOfTheConversion) {
  std::vector<std::string> texts = {
      "\xC3",     "a\xC3",    "\xC3(",     "\xC2\x80",     "\xC2\x9F",         "\xC0\xA4",
      "\xC1\xBF", "\xE2\x82", "\xA4 Euro", "\xC3\xC3\xA4", "\xF0\x9F\x98\x80x"};
  for (char32_t cp = 1; cp < 0x11000; cp += cp < 0x800 ? 1 : 7) {
    if (cp >= 0xD800 && cp < 0xE000) continue;
    std::string text = "x";
    platform::AppendUtf8(text, cp);
    texts.push_back(text + "\xC3\xA4y");  // and an umlaut after it
  }
  for (const std::string& text : texts) {
    ReportTextWriter w;
    w.Text(text);
    ASSERT_EQ(w.Bytes(), platform::ToCp1252(platform::BlankControlCharacters(text))) << text;
  }
}

// A line break or tab in a name would split its line (and a form feed its
// page) in the report and in every copy: each control character is one
// blank, at any place of a plain, a Latin-1 or any other text. The writer's
// own line ends and form feeds stay.
TEST(ReportTextWriterTest, ControlCharactersOfATextAreBlanks) {
  for (const char control : {'\0', '\t', '\n', '\r', '\f', '\x1f', '\x7f'}) {
    for (std::size_t at = 0; at < 17; ++at) {
      std::string text(17, 'a');
      text[at] = control;
      std::string blanked(17, 'a');
      blanked[at] = ' ';
      ReportTextWriter w;
      w.Text(text).Text("ä" + text).Text("€" + text);
      ASSERT_EQ(w.Bytes(), blanked + "\xE4" + blanked + "\x80" + blanked)
          << static_cast<int>(control) << " at " << at;
    }
  }
  ReportTextWriter w;
  w.FormFeedLine().Line("Huber\r\nGmbH").Cell("\t1", 4).Padded("Straße\xC2\x85", 8).EndLine();
  w.FormFeedLine();
  w.TextLines("Löhne\r\n\fKonto\t3670\nX\r\n");  // a text of lines keeps its line ends
  EXPECT_EQ(w.Bytes(),
            "\f\r\nHuber  GmbH\r\n   1Stra\xDF"
            "e  \r\n\f\r\nL\xF6hne\r\n\fKonto 3670 X\r\n");
}

TEST(ReportTextWriterTest, FileBytesAreWindows1252WithCrLfAndFormFeeds) {
  testing_support::TempDataDir dir;
  ReportTextWriter w;
  w.NewPage().Line("Jänner").Number(-3, 6, 2).EndLine().NewPage().Line("Größe");
  ASSERT_TRUE(SaveReport(dir.fs(), w));
  EXPECT_EQ(dir.Read("tarv.doc"),
            "J\xE4nner\r\n -3.00\r\n\fGr\xF6\xDF"
            "e\r\n");

  ASSERT_TRUE(SaveReport(dir.fs(), ReportTextWriter()));
  EXPECT_EQ(dir.Size("tarv.doc"), 0);
}

// Chunks written apart and appended read as one writer's text, long
// pieces included, and writing goes on behind them.
TEST(ReportTextWriterTest, AppendedChunksReadAsOneText) {
  const std::string long_line(300000, 'x');
  ReportTextWriter whole;
  whole.Line("Jänner").Line(long_line).Number(1.5L, 6, 2).EndLine().Line("Größe");
  whole.Line(long_line).Text("Ende");

  ReportTextWriter joined;
  joined.Line("Jänner");
  ReportTextWriter second;
  second.Line(long_line).Number(1.5L, 6, 2).EndLine();
  ReportTextWriter empty;
  ReportTextWriter third;
  third.Line("Größe").Line(long_line);
  joined.Append(std::move(second)).Append(std::move(empty)).Append(std::move(third)).Text("Ende");

  EXPECT_TRUE(second.empty());
  EXPECT_EQ(joined.Bytes(), whole.Bytes());
}

// A long text is kept in pieces and written piece by piece; a write that
// fails leaves the start of the text and says so, whichever piece it hits.
TEST(ReportTextWriterTest, ALongTextIsSavedWholeOrTheFailureIsSaid) {
  ReportTextWriter w;
  for (int i = 0; i < 40000; ++i) w.Text("Zeile ").Integer(i, 6).Text(" Größe").EndLine();
  const std::string bytes = w.Bytes();
  testing_support::TempDataDir dir;
  ASSERT_TRUE(SaveReport(dir.fs(), w));
  EXPECT_TRUE(dir.Read(kReportFileName) == bytes);
  int failed_steps = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    testing_support::FailingFileSystem failing(dir.path(), step);
    const platform::Status saved = SaveReport(failing, w);
    if (!failing.failed()) {
      EXPECT_TRUE(saved.ok());
      break;
    }
    ++failed_steps;
    EXPECT_EQ(saved.message(),
              platform::FileErrorText(platform::FileStep::kWrite, kReportFileName, ENOSPC));
    const std::string now = dir.Read(kReportFileName);
    EXPECT_LT(now.size(), bytes.size());
    EXPECT_TRUE(now == bytes.substr(0, now.size()));
  }
  EXPECT_GT(failed_steps, 2) << "written in several pieces";
  ASSERT_TRUE(SaveReport(dir.fs(), std::move(w)));
  EXPECT_TRUE(dir.Read(kReportFileName) == bytes);
  EXPECT_TRUE(w.empty());  // NOLINT(bugprone-use-after-move): emptied on purpose
}

// A text long enough for many pieces, with chunks written apart and
// appended, and pages; `after_line` is called after each line written
// into `w` itself.
void WriteLongText(
    ReportTextWriter& w, const std::function<void()>& after_line = [] {}) {
  w.NewPage().Line("Jänner");
  for (int chunk = 0; chunk < 12; ++chunk) {
    ReportTextWriter apart;
    for (int i = 0; i < 4000; ++i) {
      apart.Text("Zeile ").Integer(i, 6).Number(i / 8.0L, 9, 2).EndLine();
    }
    if (chunk % 4 == 3) apart = ReportTextWriter();  // an empty chunk
    w.NewPage().Append(std::move(apart));
    for (int i = 0; i < 2000; ++i) {
      w.Text("Größe ").Integer(chunk * i).EndLine();
      after_line();
    }
  }
  w.Text("Ende");
}

// A streaming writer's file gets the text a saved writer's gets, written
// while it is made: the writer never holds much of it.
TEST(ReportTextWriterTest, AStreamedTextIsWrittenWhileItIsMade) {
  ReportTextWriter whole;
  WriteLongText(whole);
  const std::string bytes = whole.Bytes();

  testing_support::TempDataDir dir;
  dir.Write(kReportFileName, "alt");
  ReportTextWriter streamed = ReportTextWriter::Streaming(dir.fs());
  std::size_t most_held = 0;
  std::size_t most_written = 0;
  int lines = 0;
  WriteLongText(streamed, [&] {
    if (++lines % 200 != 0) return;
    most_held = std::max(most_held, streamed.Bytes().size());
    const std::string now = dir.Read(kReportFileName);
    most_written = std::max(most_written, now.size());
    EXPECT_TRUE(now == bytes.substr(0, now.size())) << lines;
  });
  EXPECT_GT(most_written, bytes.size() / 2);
  EXPECT_LT(most_held, bytes.size() / 4);
  ASSERT_TRUE(SaveReport(dir.fs(), std::move(streamed)));
  EXPECT_TRUE(dir.Read(kReportFileName) == bytes);

  // A short or empty text still replaces the old file, as SaveReport does.
  for (const std::string text : {"", "kurz"}) {
    dir.Write(kReportFileName, "alt");
    ReportTextWriter shorter = ReportTextWriter::Streaming(dir.fs());
    shorter.Text(text);
    ASSERT_TRUE(SaveReport(dir.fs(), std::move(shorter)));
    EXPECT_EQ(dir.Read(kReportFileName), text);
  }
}

// A report file that cannot be written is left as it is, and the refusal
// is what the report says at its end, whether it came mid-text or not.
TEST(ReportTextWriterTest, AStreamedTextIntoARefusedFileSaysWhy) {
  for (const bool long_text : {false, true}) {
    testing_support::TempDataDir dir;
    dir.Write(kReportFileName, "alt");
    ::chmod((dir.path() / kReportFileName).c_str(), 0444);
    ReportTextWriter w = ReportTextWriter::Streaming(dir.fs());
    if (long_text) {
      WriteLongText(w);
    } else {
      w.Line("kurz");
    }
    const platform::Status saved = SaveReport(dir.fs(), std::move(w));
    EXPECT_EQ(saved.message(),
              platform::FileAccessText(kReportFileName, {platform::Availability::kReadOnly}))
        << long_text;
    EXPECT_EQ(dir.Read(kReportFileName), "alt");
  }
}

// A write that fails mid-text is said at the end in the words SaveReport
// uses, and the file holds the start of the text.
TEST(ReportTextWriterTest, AStreamedTextThatFailsToBeWrittenLeavesItsStart) {
  ReportTextWriter whole;
  WriteLongText(whole);
  const std::string bytes = whole.Bytes();
  testing_support::TempDataDir dir;
  int failed_steps = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    testing_support::FailingFileSystem failing(dir.path(), step);
    ReportTextWriter w = ReportTextWriter::Streaming(failing);
    WriteLongText(w);
    const platform::Status saved = SaveReport(failing, std::move(w));
    const std::string now = dir.Read(kReportFileName);
    if (!failing.failed()) {
      EXPECT_TRUE(saved.ok());
      EXPECT_TRUE(now == bytes);
      break;
    }
    ++failed_steps;
    EXPECT_EQ(saved.message(),
              platform::FileErrorText(platform::FileStep::kWrite, kReportFileName, ENOSPC));
    EXPECT_LT(now.size(), bytes.size());
    EXPECT_TRUE(now == bytes.substr(0, now.size()));
  }
  EXPECT_GT(failed_steps, 4) << "written in many pieces";
}

}  // namespace
}  // namespace reports
