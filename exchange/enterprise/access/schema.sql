-- The enterprise tables in the column layout of XER files, for SQLite and
-- PostgreSQL alike. Every value is kept as the text the file writes (dates
-- as "YYYY-MM-DD HH:MM", numbers with a point); an empty value is NULL.
-- Identifiers are unquoted, so PostgreSQL folds them to lower case and
-- statements name them in any case.
CREATE TABLE IF NOT EXISTS DB_INFO (db_id TEXT, db_name TEXT, schema_version TEXT, day_hr_cnt TEXT,
  week_hr_cnt TEXT, use_calendar_periods_flag TEXT);
CREATE TABLE IF NOT EXISTS DB_USER (user_name TEXT PRIMARY KEY, passwd_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS EPS (eps_id TEXT, parent_eps_id TEXT, eps_short_name TEXT, eps_name TEXT, seq_num TEXT);
-- A portfolio: type 0 a plain one, 2 a filtered one; a user's own when
-- user_name is set, else global. PFOLIOPROJ lists its member projects.
CREATE TABLE IF NOT EXISTS PORTFOLIO (pfolio_id TEXT, pfolio_name TEXT, pfolio_descr TEXT, pfolio_type TEXT,
  user_id TEXT);
CREATE TABLE IF NOT EXISTS PFOLIOPROJ (pfolio_id TEXT, proj_id TEXT);
CREATE TABLE IF NOT EXISTS PROJECT (proj_id TEXT, proj_short_name TEXT, eps_id TEXT, export_flag TEXT,
  plan_start_date TEXT, plan_end_date TEXT, last_recalc_date TEXT, clndr_id TEXT, critical_drtn_hr_cnt TEXT,
  last_tasksum_date TEXT);
CREATE TABLE IF NOT EXISTS PROJWBS (wbs_id TEXT, proj_id TEXT, parent_wbs_id TEXT, proj_node_flag TEXT,
  seq_num TEXT, wbs_short_name TEXT, wbs_name TEXT);
CREATE TABLE IF NOT EXISTS TASK (task_id TEXT, proj_id TEXT, wbs_id TEXT, clndr_id TEXT, task_type TEXT,
  task_code TEXT, task_name TEXT, remain_drtn_hr_cnt TEXT, target_drtn_hr_cnt TEXT, cstr_type TEXT,
  cstr_date TEXT, act_start_date TEXT, act_end_date TEXT, early_start_date TEXT, early_end_date TEXT,
  late_start_date TEXT, late_end_date TEXT, target_start_date TEXT, target_end_date TEXT, resume_date TEXT,
  suspend_date TEXT, duration_type TEXT);
CREATE TABLE IF NOT EXISTS TASKPRED (task_pred_id TEXT, task_id TEXT, pred_task_id TEXT, proj_id TEXT,
  pred_proj_id TEXT, pred_type TEXT, lag_hr_cnt TEXT, aref TEXT);
CREATE TABLE IF NOT EXISTS CALENDAR (clndr_id TEXT, default_flag TEXT, clndr_name TEXT, proj_id TEXT,
  base_clndr_id TEXT, clndr_type TEXT, day_hr_cnt TEXT, week_hr_cnt TEXT, clndr_data TEXT);
CREATE TABLE IF NOT EXISTS RSRC (rsrc_id TEXT, parent_rsrc_id TEXT, clndr_id TEXT, role_id TEXT,
  rsrc_short_name TEXT, rsrc_name TEXT, rsrc_type TEXT);
CREATE TABLE IF NOT EXISTS RSRCRATE (rsrc_rate_id TEXT, rsrc_id TEXT, cost_per_qty TEXT, start_date TEXT);
CREATE TABLE IF NOT EXISTS ROLES (role_id TEXT, parent_role_id TEXT, role_short_name TEXT, role_name TEXT);
CREATE TABLE IF NOT EXISTS ROLERATE (role_rate_id TEXT, role_id TEXT, cost_per_qty TEXT);
CREATE TABLE IF NOT EXISTS TASKRSRC (taskrsrc_id TEXT, task_id TEXT, proj_id TEXT, rsrc_id TEXT, role_id TEXT,
  cost_per_qty TEXT, act_reg_qty TEXT, remain_qty TEXT, remain_qty_per_hr TEXT, target_qty TEXT,
  act_cost TEXT, remain_cost TEXT, target_cost TEXT, cost_qty_link_flag TEXT, curv_id TEXT, remain_drtn_hr_cnt TEXT);
CREATE TABLE IF NOT EXISTS PROJCOST (cost_item_id TEXT, task_id TEXT, proj_id TEXT, wbs_id TEXT, cost_name TEXT,
  act_cost TEXT, remain_cost TEXT, target_cost TEXT);
CREATE TABLE IF NOT EXISTS ACTVTYPE (actv_code_type_id TEXT, proj_id TEXT, actv_code_type TEXT, seq_num TEXT);
CREATE TABLE IF NOT EXISTS ACTVCODE (actv_code_id TEXT, actv_code_type_id TEXT, parent_actv_code_id TEXT,
  short_name TEXT, actv_code_name TEXT, seq_num TEXT);
CREATE TABLE IF NOT EXISTS TASKACTV (task_id TEXT, actv_code_type_id TEXT, actv_code_id TEXT, proj_id TEXT);
CREATE TABLE IF NOT EXISTS UDFTYPE (udf_type_id TEXT, table_name TEXT, udf_type_name TEXT, udf_type_label TEXT,
  logical_data_type TEXT);
CREATE TABLE IF NOT EXISTS UDFVALUE (udf_type_id TEXT, fk_id TEXT, proj_id TEXT, udf_date TEXT, udf_text TEXT,
  udf_number TEXT);
CREATE TABLE IF NOT EXISTS SCHEDOPTIONS (proj_id TEXT, sched_retained_logic TEXT,
  sched_calendar_on_relationship_lag TEXT, sched_lag_early_start_flag TEXT, sched_outer_depend_type TEXT,
  sched_float_type TEXT, sched_open_critical_flag TEXT, sched_lag_calc_type TEXT, critical_path_type TEXT,
  critical_drtn_hr_cnt TEXT);
CREATE TABLE IF NOT EXISTS PROJRISK (risk_id TEXT, proj_id TEXT, risk_name TEXT, risk_descr TEXT, prbly_pct TEXT);
-- Documents attached to enterprise objects (projects, activities) by the bridge.
CREATE TABLE IF NOT EXISTS DOCUMENT (doc_id TEXT, obj_id TEXT, doc_title TEXT, private_loc TEXT);
CREATE INDEX IF NOT EXISTS task_by_project ON TASK (proj_id);
CREATE INDEX IF NOT EXISTS link_by_project ON TASKPRED (proj_id);
CREATE INDEX IF NOT EXISTS wbs_by_id ON PROJWBS (wbs_id);
CREATE INDEX IF NOT EXISTS assignment_by_task ON TASKRSRC (task_id);
CREATE INDEX IF NOT EXISTS expense_by_task ON PROJCOST (task_id);
CREATE INDEX IF NOT EXISTS code_by_task ON TASKACTV (task_id);
CREATE INDEX IF NOT EXISTS udf_value_by_object ON UDFVALUE (fk_id);
-- The exports look up resources, their rates, roles and user field types
-- by id for every assignment, activity or value they write.
CREATE INDEX IF NOT EXISTS resource_by_id ON RSRC (rsrc_id);
CREATE INDEX IF NOT EXISTS rate_by_resource ON RSRCRATE (rsrc_id);
CREATE INDEX IF NOT EXISTS role_by_id ON ROLES (role_id);
CREATE INDEX IF NOT EXISTS udf_type_by_id ON UDFTYPE (udf_type_id);
-- The numbered user fields are read by their types.
CREATE INDEX IF NOT EXISTS udf_value_by_type ON UDFVALUE (udf_type_id);
-- The write-back updates one value of an object by its object and type:
-- found by both, not among all the values of its type.
CREATE INDEX IF NOT EXISTS udf_value_by_object_and_type ON UDFVALUE (fk_id, udf_type_id);
-- The write-back finds activities and projects by id.
CREATE INDEX IF NOT EXISTS task_by_id ON TASK (task_id);
CREATE INDEX IF NOT EXISTS project_by_id ON PROJECT (proj_id);
-- A project's WBS elements, activities, relationships and assignments in the
-- order the exports write them (shorter ids first), so that the rows, some
-- eighty values wide, come out of the index in order instead of being sorted.
CREATE INDEX IF NOT EXISTS wbs_in_export_order ON PROJWBS (proj_id, length(wbs_id), wbs_id);
CREATE INDEX IF NOT EXISTS task_in_export_order ON TASK (proj_id, length(task_id), task_id);
CREATE INDEX IF NOT EXISTS link_in_export_order ON TASKPRED (proj_id, length(task_pred_id), task_pred_id);
CREATE INDEX IF NOT EXISTS assignment_in_export_order ON TASKRSRC (proj_id, length(taskrsrc_id), taskrsrc_id);
