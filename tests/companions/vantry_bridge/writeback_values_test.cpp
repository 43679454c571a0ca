// The write-back's value texts: numbers, integers and dates as the tables
// keep them, the user-field setters against the catalogue's types and
// subject areas, and the field setters against the field table.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "companions/vantry_bridge/writeback/write_values.h"
#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "tests/support/temp_config_dir.h"

namespace quel::writeback {
namespace {

using enterprise::SqlValue;

// Checks how a caller's text becomes a stored value, from the plain number and date readers up to
// the two converters that choose a target. ConvertUdfValue looks the user field up in a catalogue
// loaded from a database, while ConvertFieldValue needs no database. Both answer kWrite with the
// write filled in, kRefused when the value or target does not fit, or kNothing for a field type
// they have no setter for.
TEST(WriteBackValues, NumbersAreReadWithThePointWhateverTheLocale) {
  // Reading stops at the first character that cannot continue the number, so \"1,5\" gives 1 and
  // \"  -3.25kg\" gives -3.25. Text with no number at its start gives 0, but an overflow, an
  // infinity or a NaN gives no value at all. The result is written in its shortest form:
  // 1234.500000 becomes 1234.5.
  const struct {
    const char* text;
    std::optional<std::string> stored;
  } cases[] = {
      {"1,5", "1"},         {"2.5e1", "25"},    {"", "0"},           {"  -3.25kg", "-3.25"},
      {"+7", "7"},          {"abc", "0"},       {".5", "0.5"},       {"1234.500000", "1234.5"},
      {"1e999", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"--1", "0"},
  };
  // German uses a decimal comma; a reader that followed the locale would turn \"1,5\" into 1.5.
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    // Null means the locale is not installed; the cases then simply run again under the current
    // one.
    const bool set = std::setlocale(LC_ALL, locale) != nullptr;
    for (const auto& c : cases) EXPECT_EQ(StoredNumberText(c.text), c.stored) << c.text << " under " << locale;
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    if (set) std::setlocale(LC_ALL, "C");
  }
}

TEST(WriteBackValues, OnlyTheProgramsDateFormIsADate) {
  // Seconds are optional and are not added when absent. The day is checked against the calendar,
  // so 29 February passes in 2024 and fails in 2023. Hour 24 and second 60 are out of range, and
  // the whole text must match: a trailing space is enough to refuse it.
  const struct {
    const char* text;
    std::optional<std::string> stored;
  } cases[] = {
      {"2009-03-15 14:30:15", "2009-03-15 14:30:15"},
      {"2024-05-10 17:00", "2024-05-10 17:00"},
      {"2024-02-29 08:00", "2024-02-29 08:00"},
      {"2023-02-29 08:00", std::nullopt},
      {"15/03/2009", std::nullopt},
      {"2009-03-15", std::nullopt},
      {"2009-13-01 00:00", std::nullopt},
      {"2009-03-15 24:00", std::nullopt},
      {"2009-03-15 14:30:60", std::nullopt},
      {"2009-03-15T14:30", std::nullopt},
      {"2009-03-15 14:30 ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredDateText(c.text), c.stored) << c.text;
}

// Gives each test a catalogue with text, money, integer, decimal, start-date and end-date fields
// for activities and one text field for projects.
class UserFieldSetters : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_unique<enterprise::SqliteConnection>(dir_.path() / "db.sqlite",
                                                         enterprise::SqliteOpenOptions{.create = true});
    enterprise::CreateEnterpriseSchema(*db_);
    const char* types[][3] = {{"42", "TASK", "FT_TEXT"},         {"43", "TASK", "FT_MONEY"},
                              {"44", "TASK", "FT_INT"},          {"45", "TASK", "FT_FLOAT_2_DECIMALS"},
                              {"46", "TASK", "FT_START_DATE"},   {"47", "TASK", "FT_END_DATE"},
                              {"60", "PROJECT", "FT_TEXT"},      {"0", "TASK", "FT_TEXT"}};
    for (const auto& t : types)
      db_->Execute("INSERT INTO UDFTYPE (udf_type_id, table_name, udf_type_label, logical_data_type) "
                   "VALUES ($1, $2, 'x', $3)",
                   {t[0], t[1], t[2]});
    // Gone before the catalogue is loaded, so an id text that reads as 0, such as \"abc\", finds
    // no field.
    db_->Execute("DELETE FROM UDFTYPE WHERE udf_type_id = '0'");
    // Loaded last, when the table has its final rows.
    catalogue_.Load(*db_);
  }

  TempDir dir_;
  std::unique_ptr<enterprise::SqliteConnection> db_;
  UdfCatalogue catalogue_;
};

TEST_F(UserFieldSetters, EachSetterTakesItsOwnTypeOfItsOwnSubjectArea) {
  // The id is read by its leading number, so \" 42x\" means field 42. A known id is still refused
  // when it belongs to the other table, as 60 does for TASK, or when its type differs from the
  // setter's: a start-date field does not take an end date.
  const struct {
    const char* table;
    const char* typeId;
    const char* value;
    // A plain int rather than an enumeration, so values outside the known types, such as 9 and -1,
    // can be passed; they do nothing.
    int fieldType;
    Conversion conversion;
    const char* storedType;
    UdfSlot slot;
    // An empty value here means a database null. An empty date is written as null, whereas an
    // empty integer is written as 0. Numbers follow the reader tested above, so \"1,234.50\" is
    // stored as 1, and the integer setter cuts 12.7 to 12.
    SqlValue stored;
  } cases[] = {
      {"TASK", " 42x", "X", kEftString, Conversion::kWrite, "42", UdfSlot::kText, "X"},
      {"TASK", "abc", "X", kEftString, Conversion::kRefused, "0", UdfSlot::kText, {}},
      {"TASK", "99", "X", kEftString, Conversion::kRefused, "99", UdfSlot::kText, {}},
      {"TASK", "60", "X", kEftString, Conversion::kRefused, "60", UdfSlot::kText, {}},
      {"PROJECT", "60", "X", kEftString, Conversion::kWrite, "60", UdfSlot::kText, "X"},
      {"TASK", "42", "5", kEftCost, Conversion::kRefused, "42", UdfSlot::kText, {}},
      {"TASK", "43", "1,234.50", kEftCost, Conversion::kWrite, "43", UdfSlot::kNumber, "1"},
      {"TASK", "43", "1234.500000", kEftCost, Conversion::kWrite, "43", UdfSlot::kNumber, "1234.5"},
      {"TASK", "44", "12.7", kEftInteger, Conversion::kWrite, "44", UdfSlot::kNumber, "12"},
      {"TASK", "44", "", kEftInteger, Conversion::kWrite, "44", UdfSlot::kNumber, "0"},
      {"TASK", "45", "2.5e1", kEftNumber, Conversion::kWrite, "45", UdfSlot::kNumber, "25"},
      {"TASK", "45", "1e999", kEftNumber, Conversion::kRefused, "45", UdfSlot::kNumber, {}},
      {"TASK", "46", "2009-03-15 14:30:15", kEftStartDate, Conversion::kWrite, "46", UdfSlot::kDate,
       "2009-03-15 14:30:15"},
      {"TASK", "46", "", kEftStartDate, Conversion::kWrite, "46", UdfSlot::kDate, {}},
      {"TASK", "46", "15/03/2009", kEftStartDate, Conversion::kRefused, "46", UdfSlot::kDate, {}},
      {"TASK", "46", "2009-03-15 14:30", kEftEndDate, Conversion::kRefused, "46", UdfSlot::kDate, {}},
      {"TASK", "47", "2009-03-15 14:30", kEftEndDate, Conversion::kWrite, "47", UdfSlot::kDate, "2009-03-15 14:30"},
      {"TASK", "42", "anything", kEftDuration, Conversion::kNothing, "", UdfSlot::kText, {}},
      {"TASK", "42", "anything", kEftUnit, Conversion::kNothing, "", UdfSlot::kText, {}},
      {"TASK", "42", "anything", 9, Conversion::kNothing, "", UdfSlot::kText, {}},
      {"TASK", "42", "anything", -1, Conversion::kNothing, "", UdfSlot::kText, {}},
  };
  for (const auto& c : cases) {
    UdfWrite write;
    const Conversion got = ConvertUdfValue(catalogue_, c.table, c.typeId, c.value, c.fieldType, write);
    EXPECT_EQ(got, c.conversion) << c.typeId << " " << c.value;
    // The checks narrow step by step: nothing is read from the write after kNothing, the id is
    // filled in even for a refusal, and slot and value are compared just for kWrite.
    if (got == Conversion::kNothing) continue;
    EXPECT_EQ(write.typeId, c.storedType) << c.typeId;
    if (got != Conversion::kWrite) continue;
    EXPECT_EQ(write.slot, c.slot) << c.typeId;
    EXPECT_EQ(write.value, c.stored) << c.typeId << " " << c.value;
  }
}

TEST_F(UserFieldSetters, ATextTakesAtMost255Utf16Units) {
  UdfWrite write;
  // 127 characters of two units each make 254 units, in 508 bytes. One more letter gives 255 and
  // fits; two more characters give 256 and are refused. A limit counted in bytes would refuse
  // both.
  const std::string smiles = [] {
    std::string text;
    for (int i = 0; i < 127; ++i) text += "\xF0\x9F\x98\x80";  // two units each
    return text;
  }();
  EXPECT_EQ(ConvertUdfValue(catalogue_, "TASK", "42", smiles + "e", kEftString, write), Conversion::kWrite);
  // The literal is split because a hex escape takes in every hex digit after it, and the \"e\"
  // would become part of \\xA9.
  EXPECT_EQ(ConvertUdfValue(catalogue_, "TASK", "42", smiles + "\xC3\xA9" "e", kEftString, write),
            Conversion::kRefused);
  EXPECT_EQ(ConvertUdfValue(catalogue_, "TASK", "42", std::string(255, 'a'), kEftString, write), Conversion::kWrite);
  EXPECT_EQ(ConvertUdfValue(catalogue_, "TASK", "42", std::string(256, 'a'), kEftString, write),
            Conversion::kRefused);
  // Ten mebibytes of text, refused like the text that is one unit too long.
  EXPECT_EQ(ConvertUdfValue(catalogue_, "TASK", "42", std::string(10 << 20, 'a'), kEftString, write),
            Conversion::kRefused);
}

TEST(WriteBackFields, AFieldTakesTheSetterOfItsColumnsKind) {
  using enterprise::BusinessObject;
  // Field names are case-sensitive, so \"name\" is unknown. The field type must suit the column,
  // and ObjectId, WBSCode and a project's Name are refused even with a plausible type. A cost type
  // does nothing, as no field setter handles it.
  const struct {
    BusinessObject object;
    const char* field;
    // Texts may be translated on the way: for Type, \"3\" is stored as TT_Mile, while the stored
    // code itself is refused as input.
    const char* value;
    int fieldType;
    Conversion conversion;
    const char* column;
    // Empty means null. The date 1899-12-30 00:00, day zero of OLE Automation dates, is stored as
    // null just like an empty text.
    SqlValue stored;
  } cases[] = {
      {BusinessObject::kActivity, "Name", "X", kEftString, Conversion::kWrite, "task_name", "X"},
      {BusinessObject::kActivity, "Foo", "X", kEftString, Conversion::kRefused, "", {}},
      {BusinessObject::kActivity, "name", "X", kEftString, Conversion::kRefused, "", {}},
      {BusinessObject::kActivity, "Name", "X", kEftCost, Conversion::kNothing, "", {}},
      {BusinessObject::kActivity, "Name", "3", kEftInteger, Conversion::kRefused, "", {}},
      {BusinessObject::kActivity, "ObjectId", "3", kEftInteger, Conversion::kRefused, "", {}},
      {BusinessObject::kActivity, "WBSCode", "X", kEftString, Conversion::kRefused, "", {}},
      {BusinessObject::kActivity, "PlannedStartDate", "2009-03-15 14:30", kEftDate, Conversion::kWrite,
       "target_start_date", "2009-03-15 14:30"},
      {BusinessObject::kActivity, "PlannedStartDate", "", kEftDate, Conversion::kWrite, "target_start_date", {}},
      {BusinessObject::kActivity, "PlannedStartDate", "1899-12-30 00:00", kEftDate, Conversion::kWrite,
       "target_start_date", {}},
      {BusinessObject::kActivity, "PlannedStartDate", "15/03/2009", kEftDate, Conversion::kRefused, "", {}},
      {BusinessObject::kActivity, "PlannedStartDate", "X", kEftString, Conversion::kRefused, "", {}},
      {BusinessObject::kActivity, "RemainingDuration", "12,5", kEftNumber, Conversion::kWrite, "remain_drtn_hr_cnt",
       "12"},
      {BusinessObject::kActivity, "RemainingDuration", "12.7", kEftInteger, Conversion::kWrite,
       "remain_drtn_hr_cnt", "12"},
      {BusinessObject::kActivity, "Type", "3", kEftString, Conversion::kWrite, "task_type", "TT_Mile"},
      {BusinessObject::kActivity, "Type", "TT_Mile", kEftString, Conversion::kRefused, "", {}},
      {BusinessObject::kProject, "Id", "NEW", kEftString, Conversion::kWrite, "proj_short_name", "NEW"},
      {BusinessObject::kProject, "Name", "computed", kEftString, Conversion::kRefused, "", {}},
      {BusinessObject::kProject, "DataDate", "2009-03-09 08:00", kEftDate, Conversion::kWrite, "last_recalc_date",
       "2009-03-09 08:00"},
  };
  for (const auto& c : cases) {
    ColumnWrite write;
    const Conversion got = ConvertFieldValue(c.object, c.field, c.value, c.fieldType, write);
    EXPECT_EQ(got, c.conversion) << c.field << " " << c.value;
    // Column and value are compared for kWrite alone, so the blanks in the other rows are not
    // expectations.
    if (got != Conversion::kWrite) continue;
    EXPECT_EQ(write.column, c.column) << c.field;
    EXPECT_EQ(write.value, c.stored) << c.field << " " << c.value;
  }
}

}  // namespace
}  // namespace quel::writeback
