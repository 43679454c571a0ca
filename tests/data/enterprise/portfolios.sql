-- Portfolios over the projects of tests/data/xer/tasks_and_links.xer: a
-- global plain one holding both projects, a global filtered one holding
-- 102, a user's plain one holding 101 (so 101 lies in two portfolios) and a
-- user's filtered one without members. Written for these tests.
INSERT INTO PORTFOLIO (pfolio_id, pfolio_name, pfolio_descr, pfolio_type, user_id) VALUES ('11', 'Programme', 'All work', '0', NULL);
INSERT INTO PORTFOLIO (pfolio_id, pfolio_name, pfolio_descr, pfolio_type, user_id) VALUES ('12', 'Late work', NULL, '2', NULL);
INSERT INTO PORTFOLIO (pfolio_id, pfolio_name, pfolio_descr, pfolio_type, user_id) VALUES ('13', 'Mine', NULL, '0', '1');
INSERT INTO PORTFOLIO (pfolio_id, pfolio_name, pfolio_descr, pfolio_type, user_id) VALUES ('14', 'My filter', NULL, '2', '1');
INSERT INTO PFOLIOPROJ (pfolio_id, proj_id) VALUES ('11', '102');
INSERT INTO PFOLIOPROJ (pfolio_id, proj_id) VALUES ('11', '101');
INSERT INTO PFOLIOPROJ (pfolio_id, proj_id) VALUES ('12', '102');
INSERT INTO PFOLIOPROJ (pfolio_id, proj_id) VALUES ('13', '101');
