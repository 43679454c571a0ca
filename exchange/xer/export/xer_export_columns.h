/*
 * Holds the column names of each table as one text, which the writer hands to Begin together with
 * the table's name. Values are then set under these names, one record at a time, so a name changed
 * here must also change where it is set. Columns that get no value stay in the lists all the same.
 * Records refer to each other through id columns that recur in several lists, such as the task,
 * calendar and code ids.
 */
#pragma once
// The column lists of the tables the XER writer emits, in file order: a tab
// before each column name. A list ending in a tab (and a blank) has a last
// column with an empty (a single-blank) name, as the format expects.
#include <string_view>

namespace quel {

// The pieces join into one text without anything between them, so each piece needs its leading
// tab; otherwise two names would run together. WriteProject sets its values in another order than
// this one.
inline constexpr std::string_view kXerProjectColumns =
    "\tproj_id\tfy_start_month_num\tchng_eff_cmp_pct_flag\trsrc_self_add_flag\tallow_complete_flag"
    "\trsrc_multi_assign_flag\tcheckout_flag\tproject_flag\tstep_complete_flag\tcost_qty_recalc_flag"
    "\tsum_only_flag\tbatch_sum_flag\tname_sep_char\tdef_complete_pct_type\tproj_short_name\tacct_id"
    "\torig_proj_id\tbase_type_id\tclndr_id\tsum_base_proj_id\ttask_code_base\ttask_code_step"
    "\tpriority_num\twbs_max_sum_level\trisk_level\tstrgy_priority_num\tlast_checksum"
    "\tcritical_drtn_hr_cnt\tdef_cost_per_qty\tlast_recalc_date\tplan_start_date\tplan_end_date"
    "\tscd_end_date\tadd_date\tsum_data_date\tlast_tasksum_date\tfcst_start_date\tdef_duration_type"
    "\ttask_code_prefix\tguid\tdef_qty_type\tadd_by_name\tweb_local_root_path\tproj_url\tdef_rate_type"
    "\tadd_act_remain_flag\tact_this_per_link_flag\tdef_task_type\tact_pct_link_flag\tcritical_path_type"
    "\ttask_code_prefix_flag\tdef_rollup_dates_flag\tuse_project_baseline_flag\trem_target_link_flag"
    "\treset_planned_flag\tallow_neg_act_flag\tsum_assign_level\tlast_fin_dates_id"
    "\tlast_baseline_update_date\tloaded_scope_level\texport_flag\tnew_fin_dates_id\tnext_data_date"
    "\tclose_period_flag\ttrsrcsum_loaded";
// The table_name value says what the type's values belong to: TASK for plan fields, and TASK,
// PROJWBS or PROJECT for the writer's own types.
inline constexpr std::string_view kXerUdfTypeColumns =
    "\tudf_type_id\ttable_name\tudf_type_name\tudf_type_label\tlogical_data_type\tsuper_flag";
// One record per Code field, with the field's id as actv_code_type_id.
inline constexpr std::string_view kXerActvTypeColumns =
    "\tproj_id\twbs_id\tactv_short_len\tactv_code_id\trow_count\tactv_code_type_id\tseq_num"
    "\tactv_code_type_scope\tactv_code_type\tproject_id\tsuper_flag";
// The actv_code_type_id leads back to the Code field's ACTVTYPE record, and the actv_code_id is
// what a task's TASKACTV record names.
inline constexpr std::string_view kXerActvCodeColumns =
    "\tactv_code_type_id\tparent_actv_code_id\trow_count\tactv_code_id\tseq_num\tactv_code_name"
    "\tactvcode_concat_name\tshort_name";
// The nodes form a tree through parent_wbs_id, which the project's own node leaves unset.
inline constexpr std::string_view kXerProjWbsColumns =
    "\twbs_id\tproj_id\tobs_id\tseq_num\test_wt\tproj_node_flag\tsum_data_flag\tstatus_code"
    "\twbs_short_name\twbs_name\tphase_id\tparent_wbs_id\tev_user_pct\tev_etc_user_value\torig_cost"
    "\tindep_remain_total_cost\tann_dscnt_rate_pct\tdscnt_period_type\tindep_remain_work_qty"
    "\tanticip_start_date\tanticip_end_date\tev_compute_type\tev_etc_compute_type\tguid\ttmpl_guid"
    "\tplan_open_state";
inline constexpr std::string_view kXerSchedOptionsColumns =
    "\tproj_id\tsched_retained_logic\tsched_calendar_on_relationship_lag\tsched_lag_early_start_flag";
// Serves versions 5 and 6, which get no hours per day or week.
inline constexpr std::string_view kXerCalendarColumns =
    "\tclndr_id\tdefault_flag\tclndr_name\tproj_id\tbase_clndr_id\tlast_chng_date\tclndr_type\tclndr_data"
    "\t ";
// The list above with day_hr_cnt and week_hr_cnt put in before clndr_data. A change to the common
// columns has to be made in both lists.
inline constexpr std::string_view kXerCalendarV7Columns =
    "\tclndr_id\tdefault_flag\tclndr_name\tproj_id\tbase_clndr_id\tlast_chng_date\tclndr_type\tday_hr_cnt"
    "\tweek_hr_cnt\tclndr_data\t ";
inline constexpr std::string_view kXerRsrcColumns =
    "\trsrc_id\tparent_rsrc_id\tclndr_id\trole_id\tshift_id\tts_approve_user_id\tuser_id\tguid"
    "\trsrc_seq_num\temail_addr\temployee_code\toffice_phone\tother_phone\trsrc_name\trsrc_short_name"
    "\trsrc_title_name\tdef_qty_per_hr\tcost_qty_type\tot_factor\tactive_flag\tauto_compute_act_flag"
    "\tdef_cost_qty_link_flag\tot_flag\ttimesheet_flag\txfer_complete_day_cnt\txfer_notstart_day_cnt"
    "\tcurr_id\tunit_id\trsrc_type\trsrc_notes\tload_tasks_flag\tlevel_flag\tlast_checksum";
inline constexpr std::string_view kXerRsrcRateColumns =
    "\trsrc_rate_id\trsrc_id\tmax_qty_per_hr\tcost_per_qty\tstart_date\tshift_period_id\tcost_per_qty2"
    "\tcost_per_qty3\tcost_per_qty4\tcost_per_qty5";
inline constexpr std::string_view kXerTaskColumns =
    "\ttask_id\tproj_id\twbs_id\tclndr_id\test_wt\tphys_complete_pct\trev_fdbk_flag\tlock_plan_flag"
    "\tauto_compute_act_flag\tcomplete_pct_type\ttask_type\tduration_type\treview_type\tstatus_code"
    "\ttask_code\ttask_name\trsrc_id\ttotal_float_hr_cnt\tfree_float_hr_cnt\tremain_drtn_hr_cnt"
    "\tact_work_qty\tremain_work_qty\ttarget_work_qty\ttarget_drtn_hr_cnt\ttarget_equip_qty"
    "\tact_equip_qty\tremain_equip_qty\tcstr_date\tact_start_date\tact_end_date\tlate_start_date"
    "\tlate_end_date\texpect_end_date\tearly_start_date\tearly_end_date\trestart_date\treend_date"
    "\ttarget_start_date\ttarget_end_date\treview_end_date\trem_late_start_date\trem_late_end_date"
    "\tcstr_type\tpriority_type\tguid\ttmpl_guid\tcstr_date2\tcstr_type2\tdriving_path_flag"
    "\tact_this_per_work_qty\tact_this_per_equip_qty\told_restart_date\told_reend_date"
    "\told_remain_drtn_hr_cnt";
// The fk_id holds a task, WBS node or project id, depending on the table_name of the record's
// UDFTYPE. The field's type decides which of udf_date, udf_number and udf_text is filled.
inline constexpr std::string_view kXerUdfValueColumns =
    "\tudf_type_id\tfk_id\tproj_id\tudf_date\tudf_number\tudf_text\tudf_code_id";
// Ties a task to a code by the two ids; the code's text stands only in ACTVCODE.
inline constexpr std::string_view kXerTaskActvColumns =
    "\tactv_code_id\tproj_id\trow_count\tactv_code_type_id\ttask_id";
// The closing tab makes an eighth column with an empty name, so it must not be trimmed.
inline constexpr std::string_view kXerTaskPredColumns =
    "\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt\t";
inline constexpr std::string_view kXerTaskRsrcColumns =
    "\ttaskrsrc_id\ttask_id\tproj_id\tcost_qty_link_flag\trole_id\tacct_id\trsrc_id\tskill_level"
    "\tpend_complete_pct\tremain_qty\tpend_remain_qty\ttarget_qty\tremain_qty_per_hr\tpend_act_reg_qty"
    "\ttarget_lag_drtn_hr_cnt\ttarget_qty_per_hr\tact_ot_qty\tpend_act_ot_qty\tact_reg_qty"
    "\trelag_drtn_hr_cnt\tot_factor\tcost_per_qty\ttarget_cost\tact_reg_cost\tact_ot_cost\tremain_cost"
    "\tact_start_date\tact_end_date\trestart_date\treend_date\ttarget_start_date\ttarget_end_date"
    "\trem_late_start_date\trem_late_end_date\trollup_dates_flag\tguid\trate_type\tact_this_per_cost"
    "\tact_this_per_qty\tcurv_id\trsrc_type\tcost_per_qty_source_type\told_restart_date\told_reend_date"
    "\told_remain_drtn_hr_cnt\thas_rsrchours\ttaskrsrc_sum_id";

}  // namespace quel
