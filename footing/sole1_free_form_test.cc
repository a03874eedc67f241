#include "sole1_free_form.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fake_platform.h"

namespace sole1 {
namespace {

using Status = FreeFormStatus;

// Reads `kinds` (I an integer, R a real) from `input`, every item starting at
// 99, then one more integer item (the first value of the next read) when
// `then` is set. Gives the values as text, "-" for nothing read.
struct Outcome {
  Status status;
  std::string values;
  Status next_status;
  std::string next_value;
};

std::string value_text(const FreeFormItem& item) {
  std::ostringstream out;
  if (std::holds_alternative<std::int32_t*>(item)) {
    out << *std::get<std::int32_t*>(item);
  } else {
    out << *std::get<float*>(item);
  }
  return out.str();
}

Outcome read_items_from(CharSource& source, const std::string& kinds) {
  FreeFormReader reader(source);
  std::vector<std::int32_t> integers(kinds.size(), 99);
  std::vector<float> reals(kinds.size(), 99.0f);
  std::vector<FreeFormItem> items;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == 'I') {
      items.emplace_back(&integers[i]);
    } else {
      items.emplace_back(&reals[i]);
    }
  }
  Outcome outcome;
  outcome.status = reader.read(items);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) outcome.values += ' ';
    outcome.values += value_text(items[i]);
  }
  float next = -1;
  const FreeFormItem next_item[] = {&next};
  outcome.next_status = reader.read(next_item);
  outcome.next_value = value_text(next_item[0]);
  return outcome;
}

Outcome read_items(const std::string& input, const std::string& kinds) {
  TextCharSource source(input);
  return read_items_from(source, kinds);
}

bool operator==(const Outcome& a, const Outcome& b) {
  return a.status == b.status && a.values == b.values && a.next_status == b.next_status &&
         a.next_value == b.next_value;
}

TEST(FreeFormReader, Table) {
  struct Case {
    const char* input;
    const char* kinds;
    Status status;
    const char* values;      // after the read
    const char* next_value;  // the first value of the following read, "" for its end
  };
  const Case kCases[] = {
      // Separators: blanks, tabs, a comma, line ends; blank lines are skipped.
      {"1 2.5 -3\n7\n", "IRR", Status::kOk, "1 2.5 -3", "7"},
      {"1,2 , 3\t4\n7\n", "IIII", Status::kOk, "1 2 3 4", "7"},
      {"\n   \n\t\n1\n\n2\n7\n", "IR", Status::kOk, "1 2", "7"},
      {"1\n,3\n7\n", "RR", Status::kOk, "1 3", "7"},
      {"1,\n3\n7\n", "RR", Status::kOk, "1 3", "7"},
      // The rest of the last line is skipped, remarks included.
      {"1 2 3 a remark\n7\n", "II", Status::kOk, "1 2", "7"},
      {"1 2,x\n7\n", "II", Status::kOk, "1 2", "7"},
      {"1 2\n7\n", "I", Status::kOk, "1", "7"},
      // Decimal commas separate values.
      {"1,8 2,4\n7\n", "RR", Status::kOk, "1 8", "7"},
      // CR LF line ends: a CR reads as a blank.
      {"1\r\n2\r\n7\r\n", "IR", Status::kOk, "1 2", "7"},
      // The last value at the very end of the input.
      {"1 2", "II", Status::kOk, "1 2", ""},
      // Two commas leave the value unchanged, as does a leading comma.
      {"1,,3\n7\n", "III", Status::kOk, "1 99 3", "7"},
      {"1 , , 3\n7\n", "III", Status::kOk, "1 99 3", "7"},
      {",2\n7\n", "II", Status::kOk, "99 2", "7"},
      {",,\n7\n", "II", Status::kOk, "99 99", "7"},
      {",\n7\n", "I", Status::kOk, "99", "7"},
      // A slash ends the read.
      {"1/\n7\n", "III", Status::kOk, "1 99 99", "7"},
      {"1 / 5\n7\n", "III", Status::kOk, "1 99 99", "7"},
      {"/\n7\n", "RR", Status::kOk, "99 99", "7"},
      {"1,/\n7\n", "II", Status::kOk, "1 99", "7"},
      // r*v repeats; r* leaves r values unchanged; surplus copies are dropped.
      {"3*7 1\n7\n", "IIII", Status::kOk, "7 7 7 1", "7"},
      {"2*2.5\n7\n", "RR", Status::kOk, "2.5 2.5", "7"},
      {"2* 1\n7\n", "III", Status::kOk, "99 99 1", "7"},
      {"5*4\n7\n", "II", Status::kOk, "4 4", "7"},
      {"0*4\n", "II", Status::kBadRepeat, "99 99", ""},
      {"*4\n", "II", Status::kBadRepeat, "99 99", ""},
      {"-2*4\n", "II", Status::kBadRepeat, "99 99", ""},
      {"2*x\n", "II", Status::kNotInteger, "99 99", ""},
      // Integers: a sign and digits, within 32 bits.
      {"+5 -2147483648 2147483647\n", "III", Status::kOk, "5 -2147483648 2147483647", ""},
      {"2.0\n", "I", Status::kNotInteger, "99", ""},
      {"2.\n", "I", Status::kNotInteger, "99", ""},
      {"2E1\n", "I", Status::kNotInteger, "99", ""},
      {"x\n", "I", Status::kNotInteger, "99", ""},
      {"-\n", "I", Status::kNotInteger, "99", ""},
      {"2147483648\n", "I", Status::kIntegerRange, "99", ""},
      {"-2147483649\n", "I", Status::kIntegerRange, "99", ""},
      // Reals: digits with an optional point and an optional exponent.
      {".5 5. 1.5E-3 2E3 -7 +0.25E+1\n", "RRRRRR", Status::kOk, "0.5 5 0.0015 2000 -7 2.5", ""},
      // The exponent letter is E; a lower-case e is no part of a number here.
      {"2e3\n", "R", Status::kNotReal, "99", ""},
      {"1.5e-3\n", "R", Status::kNotReal, "99", ""},
      {"1.5D3\n", "R", Status::kNotReal, "99", ""},
      {"1.5+3\n", "R", Status::kNotReal, "99", ""},
      {".\n", "R", Status::kNotReal, "99", ""},
      {"1..5\n", "R", Status::kNotReal, "99", ""},
      {"inf\n", "R", Status::kNotReal, "99", ""},
      {"nan\n", "R", Status::kNotReal, "99", ""},
      {"0x10\n", "R", Status::kNotReal, "99", ""},
      {"1E\n", "R", Status::kNotReal, "99", ""},
      {"3.4E38 4E38\n", "RR", Status::kRealRange, "3.4e+38 99", ""},
      {"-1E39\n", "R", Status::kRealRange, "99", ""},
      {"1E-50\n", "R", Status::kOk, "0", ""},
      // The input ends before the last value.
      {"", "I", Status::kEnd, "99", ""},
      {"\n  \n", "I", Status::kEnd, "99", ""},
      {"1 2\n", "III", Status::kEnd, "1 2 99", ""},
      {"1,", "II", Status::kEnd, "1 99", ""},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = read_items(c.input, c.kinds);
    SCOPED_TRACE(testing::Message() << "input \"" << c.input << "\"");
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.values, c.values);
    if (c.status == Status::kOk) {
      if (*c.next_value == '\0') {
        EXPECT_EQ(outcome.next_status, Status::kEnd);
      } else {
        EXPECT_EQ(outcome.next_status, Status::kOk);
        EXPECT_EQ(outcome.next_value, c.next_value);
      }
    }
  }
}

TEST(FreeFormReader, EndStaysForEveryLaterRead) {
  TextCharSource source("5");
  FreeFormReader reader(source);
  std::int32_t value = 0;
  const FreeFormItem item[] = {&value};
  EXPECT_EQ(reader.read(item), Status::kOk);
  EXPECT_EQ(reader.read(item), Status::kEnd);
  EXPECT_EQ(reader.read(item), Status::kEnd);
  EXPECT_EQ(value, 5);
}

// The reader of a file holding `bytes`, as SOLE1 reads its task.
struct FileReading {
  explicit FileReading(const std::string& bytes) : files("") {
    files.files["SOLE1.DAN"] = bytes;
    textio::FileError error = textio::FileError::kNone;
    bool created = false;
    stream = files.open_or_create("SOLE1.DAN", error, created);
    source = std::make_unique<StreamCharSource>(*stream);
    reader = std::make_unique<FreeFormReader>(*source);
  }
  textio::FakePlatform files;
  std::unique_ptr<textio::InputStream> stream;
  std::unique_ptr<StreamCharSource> source;
  std::unique_ptr<FreeFormReader> reader;
};

// A value or a repeat count of any length reads as its short form does:
// leading zeros never count and digits past what the value can show change
// nothing; a count or a value beyond what its type holds fails as a short one.
TEST(FreeFormReader, LongValuesAndCountsReadAsTheirShortForms) {
  const std::string zeros(65636, '0');
  const std::string ones(70000, '1');
  struct Case {
    std::string input;
    const char* kinds;
    Status status;
    const char* values;
  };
  const Case kCases[] = {
      {"0000000002*0 4\n", "III", Status::kOk, "0 0 4"},
      {zeros + "2*7 4\n", "III", Status::kOk, "7 7 4"},
      {zeros + "2147483647*7\n", "II", Status::kOk, "7 7"},
      {zeros + "5\n", "R", Status::kOk, "5"},
      {zeros + "5 -" + zeros + "3\n", "IR", Status::kOk, "5 -3"},
      {"0." + zeros + "5E" + zeros + "65637\n", "R", Status::kOk, "5"},
      {"1." + ones + "\n", "R", Status::kOk, "1.11111"},
      {"3*" + zeros + "2.5\n", "RRR", Status::kOk, "2.5 2.5 2.5"},
      {"1*4 " + zeros + "5 2*" + zeros + "6 " + zeros + "7\n", "IIIII", Status::kOk, "4 5 6 6 7"},
      {zeros + "2147483648*7\n", "II", Status::kBadRepeat, "99 99"},
      {"99999999999999999999*7\n", "II", Status::kBadRepeat, "99 99"},
      {zeros + "*7\n", "II", Status::kBadRepeat, "99 99"},
      {ones + "\n", "I", Status::kIntegerRange, "99"},
      {"-" + zeros + "2147483649\n", "I", Status::kIntegerRange, "99"},
      {ones + "\n", "R", Status::kRealRange, "99"},
      {zeros + "1.5\n", "I", Status::kNotInteger, "99"},
      {zeros + "1e5\n", "R", Status::kNotReal, "99"},
      {ones + "x\n", "R", Status::kNotReal, "99"},
      {"$" + zeros + "1\n", "I", Status::kNotInteger, "99"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.input.substr(0, 12) + "..." + c.input.substr(c.input.size() - 12));
    const Outcome in_memory = read_items(c.input, c.kinds);
    EXPECT_EQ(in_memory.status, c.status);
    EXPECT_EQ(in_memory.values, c.values);
    FileReading file(c.input);
    EXPECT_EQ(read_items_from(*file.source, c.kinds), in_memory);
  }
}

// A file and the console are read in blocks, and long runs of blanks, blank
// lines and dropped rest of lines are skipped in bulk: they read as the same
// text held in memory does, across block ends and reads of any size.
TEST(FreeFormReader, FileAndConsoleReadAsTheTextInMemory) {
  const std::string blank_lines(200000, '\n');
  const std::string blanks(150000, ' ');
  const std::string letters(300000, 'q');
  const std::string inputs[] = {
      blank_lines + "1 2.5\n7\n",
      blanks + "\t" + blanks + "3" + blanks + "," + blanks + "4 " + letters + "\n8\n",
      "1.6 1.8 " + letters + "\n" + blank_lines + "9" + letters,
      "5" + blanks + "\n" + blanks + "6 \xA6\xA6" + letters + "\n" + letters + "\n1",
      blank_lines + blanks,
  };
  for (const std::string& input : inputs) {
    const Outcome expected = read_items(input, "RR");
    for (std::size_t piece : {std::size_t{65536}, std::size_t{777}}) {
      textio::FakePlatform io(input, textio::Encoding::kCp866);
      io.read_in_pieces_of(piece);
      textio::Console console(io);
      ConsoleCharSource typed(console);
      EXPECT_EQ(read_items_from(typed, "RR"), expected) << input.substr(0, 40);
    }
    textio::FakePlatform files("");
    files.files["SOLE1.DAN"] = input;
    textio::FileError error = textio::FileError::kNone;
    bool created = false;
    const auto stream = files.open_or_create("SOLE1.DAN", error, created);
    ASSERT_TRUE(stream);
    StreamCharSource task(*stream);
    EXPECT_EQ(read_items_from(task, "RR"), expected) << input.substr(0, 40);
  }
}

// A read that stops names the value it stopped at: its text, line and column,
// the same from memory and from a file read in blocks past long blank runs.
TEST(FreeFormReader, AStoppedReadNamesTheValueAndItsPlace) {
  struct Case {
    std::string input;
    Status status;
    long line, column;
    std::string text;
  };
  const std::string blank_lines(200000, '\n');
  const Case kCases[] = {
      {"1 2OO 3\n", Status::kNotReal, 1, 3, "2OO"},
      {"1,2\n3,4\n  x", Status::kNotReal, 3, 3, "x"},
      {"\n\n  5*x\n", Status::kNotReal, 3, 3, "5*x"},
      {"0*1\n", Status::kBadRepeat, 1, 1, "0*1"},
      {"1\n2\n", Status::kEnd, 3, 1, ""},
      {"1 \t2", Status::kEnd, 1, 5, ""},
      {blank_lines + "  abc\n", Status::kNotReal, 200001, 3, "abc"},
      {std::string("7").append(150000, ' ').append("\r\n\r\n 8 9E99"), Status::kRealRange, 3, 4,
       "9E99"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.input.substr(0, 20));
    float values[5];
    const FreeFormItem items[] = {&values[0], &values[1], &values[2], &values[3], &values[4]};
    TextCharSource text(c.input);
    FreeFormReader in_memory(text);
    FileReading file(c.input);
    for (FreeFormReader* reader : {&in_memory, file.reader.get()}) {
      EXPECT_EQ(reader->read(items), c.status);
      EXPECT_EQ(reader->place().at.line, c.line);
      EXPECT_EQ(reader->place().at.column, c.column);
      EXPECT_EQ(reader->place().text, c.text);
    }
  }
}

// A UTF-8 byte-order mark, as Windows editors write one, is skipped at the
// very start of a file and nowhere else.
TEST(FreeFormReader, AByteOrderMarkStartingAFileIsSkipped) {
  std::int32_t first = 0;
  std::int32_t second = 0;
  const FreeFormItem items[] = {&first, &second};
  FileReading marked(
      "\xEF\xBB\xBF"
      "3 4\n");
  EXPECT_EQ(marked.reader->read(items), Status::kOk);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 4);
  FileReading inside(
      "3 \xEF\xBB\xBF"
      "4\n");
  EXPECT_EQ(inside.reader->read(items), Status::kNotInteger);
  EXPECT_EQ(inside.reader->place().at.column, 3);
}

// The real grammar, spelled out independently of the reader: a sign, digits
// with an optional point (at least one digit), an optional exponent E.
bool fits_real_grammar(const std::string& text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && text[i] == 'E') {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// The single-precision column of a public corpus of decimal strings and their
// correctly rounded results: every string the real grammar accepts reads to
// exactly those bits, or fails as out of range where the result is infinite.
// A string written with a lower-case e is taken with E, which means the same.
TEST(FreeFormReader, AgreesWithParsingCorpus) {
  for (const char* name : {"google-wuffs.txt", "lemire-fast-float.txt", "more-test-cases.txt",
                           "tencent-rapidjson.txt"}) {
    const std::string path = std::string(PARSE_CORPUS_DIR) + "/" + name;
    std::ifstream corpus(path);
    ASSERT_TRUE(corpus) << path;
    std::string f16, f32, f64, text;
    int checked = 0;
    while (corpus >> f16 >> f32 >> f64 >> text) {
      for (char& c : text) {
        if (c == 'e') c = 'E';
      }
      if (!fits_real_grammar(text)) continue;
      const std::uint32_t bits = static_cast<std::uint32_t>(std::stoul(f32, nullptr, 16));
      float value = 0;
      const FreeFormItem item[] = {&value};
      TextCharSource source(text + "\n");
      FreeFormReader reader(source);
      const Status status = reader.read(item);
      if (bits == 0x7F800000u) {
        EXPECT_EQ(status, Status::kRealRange) << text;
      } else {
        ASSERT_EQ(status, Status::kOk) << text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), bits) << text;
      }
      // Leading zeros make a value too long to be held as typed: it streams,
      // and reads the same.
      const std::size_t digits = text[0] == '+' || text[0] == '-' ? 1 : 0;
      std::string padded = text;
      padded.insert(digits, 60, '0');
      float padded_value = 0;
      const FreeFormItem padded_item[] = {&padded_value};
      TextCharSource padded_source(padded + "\n");
      FreeFormReader padded_reader(padded_source);
      EXPECT_EQ(padded_reader.read(padded_item), status) << padded;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(padded_value), std::bit_cast<std::uint32_t>(value))
          << padded;
      ++checked;
    }
    EXPECT_GT(checked, 10) << name;  // the filter kept lines of every file
  }
}

}  // namespace
}  // namespace sole1
