-- An EPS tree over the projects of tests/data/xer/tasks_and_links.xer:
-- Enterprise (1) holds North (2) and South (3); project 101 lies in North,
-- project 102 outside the tree. Written for these tests.
INSERT INTO EPS (eps_id, parent_eps_id, eps_short_name, eps_name, seq_num) VALUES ('1', NULL, 'ENT', 'Enterprise', '1');
INSERT INTO EPS (eps_id, parent_eps_id, eps_short_name, eps_name, seq_num) VALUES ('3', '1', 'SOUTH', 'South', '2');
INSERT INTO EPS (eps_id, parent_eps_id, eps_short_name, eps_name, seq_num) VALUES ('2', '1', 'NORTH', 'North', '1');
UPDATE PROJECT SET eps_id = '2' WHERE proj_id = '101';
