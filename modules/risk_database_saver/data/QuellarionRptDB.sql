-- The reporting database's tables: one row per plan, risk, impact, task
-- impact, response action, scoring definition, breakdown item and user
-- field definition of each publish, each carrying the publish's PlanID.
-- STRICT, so that a value a column cannot hold is refused as the import
-- expects (and written to ImportErrors), not stored as another type.
CREATE TABLE Plan (PlanID TEXT, Title TEXT, FileName TEXT, LastModified TEXT, RiskCount INTEGER) STRICT;
CREATE TABLE Options (PlanID TEXT, DefaultShape INTEGER, MaxVHValue REAL, IncludeRisksWithScore TEXT,
                      IncludeRisksWithScoreNum INTEGER) STRICT;
CREATE TABLE PIDDefinition (PlanID TEXT, Name TEXT, Type TEXT, UseImpact TEXT, LevelType TEXT) STRICT;
CREATE TABLE RBSItem (PlanID TEXT, RBSGUID TEXT, RBSPARENTGUID TEXT, RBSDescription TEXT) STRICT;
CREATE TABLE Risk (PlanID TEXT, ID TEXT, Title TEXT, Type TEXT, Status TEXT, Owner TEXT, Description TEXT,
                   Cause TEXT, Effect TEXT, RBS TEXT, Mitigation TEXT, ResponseTitle TEXT, ResponseTotalCost REAL,
                   Exposure REAL, PreProbability INTEGER, PreScore INTEGER, PostProbability INTEGER,
                   PostScore INTEGER, QuantitativeProbability REAL, StartDate TEXT, EndDate TEXT) STRICT;
CREATE TABLE Impact (PlanID TEXT, RiskID TEXT, Assessment TEXT, Name TEXT, Value INTEGER) STRICT;
CREATE TABLE TaskImpact (PlanID TEXT, RiskID TEXT, TaskID TEXT, TaskDescription TEXT, DurationShape TEXT,
                         DurMin REAL, DurLikely REAL, DurMax REAL, CostShape TEXT, CostMin REAL, CostLikely REAL,
                         CostMax REAL) STRICT;
CREATE TABLE ResponseAction (PlanID TEXT, RiskID TEXT, Description TEXT, Responsibility TEXT, TargetStartDate TEXT,
                             TargetFinishDate TEXT, MitigationCost REAL, ActualCost REAL, Status TEXT,
                             TaskID TEXT) STRICT;
CREATE TABLE UserFieldDefinition (PlanID TEXT, ID TEXT, Name TEXT) STRICT;
