/*
 * Writes an XER text file table by table: a %T line names the table, %F its fields, and %R lines
 * hold the tab-separated rows. Ids are worked out from loop counters, so a row can refer to
 * another table without anything being remembered. A changed id formula therefore has to be
 * changed wherever that id is referred to. The content depends only on the layout passed in, so
 * equal settings give equal files.
 */
#include "tests/support/generated_xer_file.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace quel {
// Helpers of their own namespace: the file compiles in unity batches of
// both the tests' support and the benchmarks.
namespace generated_xer_file {

constexpr int kCalendars = 20;
constexpr int kActivitiesPerWbsNode = 10;
constexpr int kWbsWidth = 8;

constexpr int kUserFieldTypes = 4;
constexpr int kCodeTypes = 3;
constexpr int kCodesPerType = 100;

void WriteResourceTables(std::ofstream& out, int activities) {
  // Rounds down: below 25 activities there are no resources, and both resource tables have only
  // their header lines.
  const int resources = activities / kXerBenchActivitiesPerResource;
  out << "%T\tRSRC\r\n%F\trsrc_id\trsrc_short_name\trsrc_name\trsrc_type\r\n";
  // Every tenth short name repeats an earlier one, so some are renamed.
  for (int r = 1; r <= resources; ++r)
    out << "%R\t" << r << "\tR" << (r % 10 == 0 ? r - 1 : r) << "\tResource " << r << "\t"
        << (r % 3 == 0 ? "RT_Mat" : r % 3 == 1 ? "RT_Labor" : "RT_Equip") << "\r\n";
  out << "%T\tRSRCRATE\r\n%F\trsrc_rate_id\trsrc_id\tcost_per_qty\r\n";
  // Two rates per resource, with ids 2r and 2r + 1, so they never collide: resource 1 has 2 and 3,
  // resource 2 has 4 and 5.
  for (int r = 1; r <= resources; ++r)
    out << "%R\t" << 2 * r << "\t" << r << "\t" << r % 90 + 10 << "\r\n%R\t" << 2 * r + 1 << "\t" << r << "\t55.5\r\n";
  out << "%T\tROLES\r\n%F\trole_id\trole_short_name\tparent_role_id\trole_name\r\n";
  // Roles 1 to 5 are roots; a later one hangs under r / 5, such as 6 under 1 and 50 under 10. The
  // parent's id is always lower, so its row comes first and no loop can arise.
  for (int r = 1; r <= kXerBenchRoles; ++r)
    out << "%R\t" << r << "\tROLE" << r << "\t" << (r > 5 ? std::to_string(r / 5) : std::string()) << "\tRole " << r
        << "\r\n";
}

void WriteUserFieldAndCodeTables(std::ofstream& out, const XerBenchFile& file) {
  const int activities = file.activities;
  // The order fixes the type ids 1 to 4. The value rows below fill the date, text or number column
  // to match, so both must change together.
  const char* kinds[kUserFieldTypes] = {"FT_TEXT", "FT_START_DATE", "FT_FLOAT_2_DECIMALS", "FT_INT"};
  out << "%T\tUDFTYPE\r\n%F\tudf_type_id\ttable_name\tudf_type_label\tlogical_data_type\r\n";
  for (int t = 0; t < kUserFieldTypes; ++t) out << "%R\t" << t + 1 << "\tTASK\tField " << t << "\t" << kinds[t] << "\r\n";
  out << "%T\tUDFVALUE\r\n%F\tudf_type_id\tfk_id\tproj_id\tudf_date\tudf_text\tudf_number\r\n";
  for (int a = 1; a <= activities; ++a) {
    const int project = file.ProjectOf(a - 1);
    out << "%R\t1\t" << a << "\t" << project << "\t\tOwner " << a % 40 << "\t\r\n";
    // The day runs from 2 to 8, a single digit, which the literal 0 before it needs.
    out << "%R\t2\t" << a << "\t" << project << "\t2009-03-0" << a % 7 + 2 << " 08:00\t\t\r\n";
    out << "%R\t3\t" << a << "\t" << project << "\t\t\t" << a % 1000 << ".25\r\n";
    out << "%R\t4\t" << a << "\t" << project << "\t\t\t" << a % 77 << "\r\n";
  }
  out << "%T\tACTVTYPE\r\n%F\tactv_code_type_id\tactv_code_type\r\n";
  for (int t = 1; t <= kCodeTypes; ++t) out << "%R\t" << t << "\tCode type " << t << "\r\n";
  // Per type, ten top codes with nine children each.
  out << "%T\tACTVCODE\r\n%F\tactv_code_id\tactv_code_type_id\tshort_name\tactv_code_name\tseq_num"
         "\tparent_actv_code_id\r\n";
  for (int t = 0; t < kCodeTypes; ++t)
    for (int c = 0; c < kCodesPerType; ++c) {
      // Ids run on across the types. For t = 1 and c = 23 the id is 124, and its parent is 124 - 3
      // = 121, the top code at c = 20.
      const int id = t * kCodesPerType + c + 1;
      const bool top = c % 10 == 0;
      out << "%R\t" << id << "\t" << t + 1 << "\tC" << c << "\tCode " << c << "\t" << (kCodesPerType - c) % 13
          << "\t" << (top ? std::string() : std::to_string(id - c % 10)) << "\r\n";
    }
  out << "%T\tTASKACTV\r\n%F\ttask_id\tactv_code_type_id\tactv_code_id\tproj_id\r\n";
  // The code stays within its type's block of 100: activity 15 with t = 1 gets 100 + 106 % 100 + 1
  // = 107.
  for (int a = 1; a <= activities; ++a)
    for (int t = 0; t < kCodeTypes; ++t)
      out << "%R\t" << a << "\t" << t + 1 << "\t" << t * kCodesPerType + (a * 7 + t) % kCodesPerType + 1 << "\t"
          << file.ProjectOf(a - 1) << "\r\n";
}

// Hours as the file writes them: whole hours, or with a quarter-hour part.
std::string Hours(int hours, int quarter, const XerBenchFile& file) {
  // Even with quarter hours on, every fourth value stays whole: 8 hours with quarter 5 gives
  // "8.25", with quarter 4 "8".
  if (!file.quarterHours || quarter % 4 == 0) return std::to_string(hours);
  return std::to_string(hours) + (quarter % 4 == 1 ? ".25" : quarter % 4 == 2 ? ".5" : ".75");
}

}  // namespace generated_xer_file

// Needs at least one project, as the counts are divided by it. The file is left in place for the
// caller to remove.
std::filesystem::path WriteXerFile(const XerBenchFile& file, std::filesystem::path folder) {
  using namespace generated_xer_file;
  const int activities = file.activities;
  // Node counts are rounded down per project: 200 activities in one project give 20 nodes and the
  // root, while 10 requested nodes over 3 projects give 3 and the root each.
  const int perProject = file.PerProject();
  // Per project: its root, then one node per ten of its activities.
  const int nodesPerProject =
      (file.wbsNodes > 0 ? file.wbsNodes / file.projects : perProject / kActivitiesPerWbsNode) + 1;
  if (folder.empty()) folder = std::filesystem::temp_directory_path();
  // The process id keeps parallel runs apart, but a second call in the same process and folder
  // overwrites the first file.
  const std::filesystem::path path = folder / ("quel-xer-import-bench-" + std::to_string(::getpid()) + ".xer");
  std::ofstream out(path, std::ios::binary);
  out << "ERMHDR\t6.0.0\t2009-03-01\tProject\tBench\tBench\tdbBench\tProject Management\tUSD\r\n";
  out << "%T\tPROJECT\r\n%F\tproj_id\tproj_short_name\texport_flag\tplan_start_date\tlast_recalc_date\tclndr_id\r\n";
  for (int p = 1; p <= file.projects; ++p)
    out << "%R\t" << p << "\tBENCH" << (p == 1 ? std::string() : std::to_string(p))
        << "\tY\t2009-03-02 08:00\t2009-03-02 08:00\t1\r\n";
  out << "%T\tCALENDAR\r\n%F\tclndr_id\tproj_id\tclndr_name\tday_hr_cnt\tweek_hr_cnt\tclndr_data\r\n";
  // Days 2 to 6 have eight hours each, day 2 in two shifts, which agrees with the 8 and 40 hours
  // in the calendar rows.
  const std::string week =
      "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
      "(0||3()((0||0(s|08:00|f|16:00)())))(0||4()((0||0(s|08:00|f|16:00)())))(0||5()((0||0(s|08:00|f|16:00)())))"
      "(0||6()((0||0(s|08:00|f|16:00)())))(0||7()())))(0||Exceptions()((0||0(d|39814)())(0||1(d|39904)())))))";
  for (int c = 1; c <= kCalendars; ++c) out << "%R\t" << c << "\t\tCalendar " << c << "\t8\t40\t" << week << "\r\n";
  WriteResourceTables(out, activities);
  WriteUserFieldAndCodeTables(out, file);
  out << "%T\tPROJWBS\r\n%F\twbs_id\tproj_id\tparent_wbs_id\tproj_node_flag\tseq_num\twbs_short_name\twbs_name\r\n";
  for (int p = 0; p < file.projects; ++p) {
    // Projects take consecutive id blocks: with 21 nodes each, the roots are 1, 22 and 43.
    const int root = p * nodesPerProject + 1;
    out << "%R\t" << root << "\t" << p + 1 << "\t0\tY\t0\tBENCH" << (p == 0 ? std::string() : std::to_string(p + 1))
        << "\tBench project\r\n";
    // Nodes 2 to 9 hang under the root, 10 to 17 under node 2, and so on, so a parent's row
    // precedes its children's.
    for (int n = 2; n <= nodesPerProject; ++n)
      out << "%R\t" << root + n - 1 << "\t" << p + 1 << "\t" << root + (n - 2) / kWbsWidth << "\tN\t" << n << "\tW"
          << root + n - 1 << "\tNode " << root + n - 1 << "\r\n";
  }
  out << "%T\tSCHEDOPTIONS\r\n%F\tproj_id\tsched_retained_logic\tsched_calendar_on_relationship_lag"
         "\tsched_lag_early_start_flag\r\n";
  for (int p = 1; p <= file.projects; ++p) out << "%R\t" << p << "\tY\trcal_Successor\tN\r\n";
  out << "%T\tTASK\r\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\tremain_drtn_hr_cnt"
         "\ttarget_drtn_hr_cnt\tact_start_date\tcstr_type\tcstr_date\tearly_start_date\tearly_end_date\r\n";
  for (int a = 0; a < activities; ++a) {
    const int project = file.ProjectOf(a);
    // Spreads a project's activities over its own nodes, root included. With 200 activities and 21
    // nodes per project, activity 450 is number 50 of project 3 and gets 42 + 50 % 21 + 1 = 51.
    const int node = (project - 1) * nodesPerProject + (a - (project - 1) * perProject) % nodesPerProject + 1;
    // Both constraint choices contain one tab, so the date columns after them stay aligned.
    out << "%R\t" << a + 1 << "\t" << project << "\t" << node << "\t" << a % kCalendars + 1 << "\t"
        << (a % 25 == 0 ? "TT_Mile" : "TT_Task") << "\tA" << a << "\tActivity " << a << "\t"
        << Hours(8 * (a % 5 + 1), a, file) << "\t40\t" << (a % 10 == 0 ? "2009-03-02 08:00" : "") << "\t"
        << (a % 50 == 7 ? "CS_MSOA\t2009-04-01 08:00" : "\t") << "\t2009-03-02 08:00\t2009-03-06 17:00\r\n";
  }
  out << "%T\tTASKPRED\r\n%F\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt\r\n";
  const int links = file.links > 0 ? file.links : activities * 3 / 2;
  // With 200 activities, links 0 to 198 form the chain up to activity 200, and link 199 starts
  // again at successor 3.
  for (int l = 0; l < links; ++l) {
    // A chain, then a second, earlier predecessor for every other activity.
    const int successor = l < activities - 1 ? l + 2 : l - activities + 4;
    int predecessor = successor - 1;
    // Gives 1 to successor - 2, so the link is never a copy of the chain's and always comes from
    // an earlier activity. Successor 5 gets 39595 % 3 + 1 = 2. Starting at 3 keeps the divisor
    // above zero.
    if (l >= activities - 1) predecessor = (successor * 7919) % (successor - 2) + 1;
    out << "%R\t" << l + 1 << "\t" << successor << "\t" << predecessor << "\t" << file.ProjectOf(successor - 1)
        << "\t" << file.ProjectOf(predecessor - 1) << "\t" << (l % 3 == 0 ? "PR_SS" : "PR_FS") << "\t"
        << Hours((l % 4) * 8, l, file) << "\r\n";
  }
  out << "%E\r\n";
  // The stream is closed by its destructor on return, which writes out what is still buffered.
  return path;
}

}  // namespace quel
