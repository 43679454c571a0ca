-- User field types and activity code types over the projects of
-- tests/data/xer/tasks_and_links.xer: two activity fields (one titled with
-- the characters the stored form escapes), a project field, a static field
-- that is never stored, two global code types and one of project 101.
-- Written for these tests.
INSERT INTO UDFTYPE (udf_type_id, table_name, udf_type_name, udf_type_label, logical_data_type) VALUES ('1', 'TASK', 'user_field_1', 'Risk Owner', 'FT_TEXT');
INSERT INTO UDFTYPE (udf_type_id, table_name, udf_type_name, udf_type_label, logical_data_type) VALUES ('2', 'TASK', 'user_field_2', 'Min|Max #1', 'FT_FLOAT_2_DECIMALS');
INSERT INTO UDFTYPE (udf_type_id, table_name, udf_type_name, udf_type_label, logical_data_type) VALUES ('3', 'PROJECT', 'user_field_3', 'Sponsor', 'FT_TEXT');
INSERT INTO UDFTYPE (udf_type_id, table_name, udf_type_name, udf_type_label, logical_data_type) VALUES ('4', 'TASK', 'user_field_4', 'Fixed', 'FT_STATICTYPE');
INSERT INTO ACTVTYPE (actv_code_type_id, proj_id, actv_code_type, seq_num) VALUES ('11', NULL, 'Phase', '1');
INSERT INTO ACTVTYPE (actv_code_type_id, proj_id, actv_code_type, seq_num) VALUES ('12', NULL, 'Area', '2');
INSERT INTO ACTVTYPE (actv_code_type_id, proj_id, actv_code_type, seq_num) VALUES ('13', '101', 'North Stage', '3');
