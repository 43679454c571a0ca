<?xml version="1.0" encoding="UTF-8"?>
<!-- A UN/CEFACT project schedule document (UNCEFACTSchedule.xsd) as an XML
     plan file (".plnx", QuellarionSchema.xsd) that the program opens. The
     plan's options and risk analysis settings are those of a new plan.
     Parameters: "quellarionVersion", the program's product version, and
     "includeUserFields", "Y" to bring the task user fields along. A summary's
     children are found by key, so the sheet runs in one pass. -->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:qlp="urn:quellarion:plan"
                xmlns:sch="urn:quellarion:uncefact:schedule:1"
                exclude-result-prefixes="sch">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:param name="quellarionVersion" select="''"/>
  <xsl:param name="includeUserFields" select="'Y'"/>

  <xsl:key name="task-by-id" match="sch:Task" use="@ID"/>
  <xsl:key name="tasks-by-parent" match="sch:Task" use="@ParentID"/>

  <xsl:variable name="userFields" select="$includeUserFields = 'Y'"/>

  <xsl:template match="/">
    <xsl:if test="not(sch:ProjectSchedule)">
      <xsl:message terminate="yes">The file is not a UN/CEFACT schedule: its root element is '<xsl:value-of select="name(*)"/>'.</xsl:message>
    </xsl:if>
    <xsl:if test="not(sch:ProjectSchedule/sch:Project)">
      <xsl:message terminate="yes">The UN/CEFACT schedule has no project.</xsl:message>
    </xsl:if>
    <xsl:apply-templates select="sch:ProjectSchedule"/>
  </xsl:template>

  <!-- A date and time of the plan file: "yyyy-mm-ddThh:mm:00". -->
  <xsl:template name="date-time">
    <xsl:param name="value"/>
    <xsl:value-of select="concat(substring($value, 1, 16), ':00')"/>
  </xsl:template>

  <xsl:template match="sch:ProjectSchedule">
    <qlp:Plan XmlFileVersion="2.1" QuellarionVersion="{$quellarionVersion}">
      <AutoTimeAnalyse>true</AutoTimeAnalyse>
      <Calendars>
        <xsl:apply-templates select="sch:Calendars/sch:Calendar"/>
      </Calendars>
      <IsModified>false</IsModified>
      <xsl:call-template name="new-plan-options"/>
      <VantryProject>-1</VantryProject>
      <Path/>
      <Resources>
        <Configuration><ProfileDates/></Configuration>
        <xsl:apply-templates select="sch:Resources/sch:Resource"/>
      </Resources>
      <xsl:call-template name="new-plan-risk-analysis"/>
      <xsl:apply-templates select="sch:Project"/>
      <Tasks>
        <xsl:if test="$userFields">
          <Configuration>
            <UserFieldDefinitions>
              <xsl:for-each select="sch:UserFieldDefinitions/sch:UserFieldDefinition">
                <UserFieldDefinition ID="{@ID}"><Name><xsl:value-of select="."/></Name><Type><xsl:value-of select="@Type"/></Type></UserFieldDefinition>
              </xsl:for-each>
            </UserFieldDefinitions>
          </Configuration>
        </xsl:if>
        <!-- Top-level tasks: without a parent, or with one the file lacks. -->
        <xsl:apply-templates select="sch:Tasks/sch:Task[not(@ParentID) or not(key('task-by-id', @ParentID))]"/>
      </Tasks>
      <UserFields/>
    </qlp:Plan>
  </xsl:template>

  <xsl:template match="sch:Project">
    <PlanInformation>
      <Company><xsl:value-of select="sch:Company"/></Company>
      <CostActual>0.000000</CostActual>
      <CostBudget>0.000000</CostBudget>
      <CostRemaining>0.000000</CostRemaining>
      <CostTotal>0.000000</CostTotal>
      <DaysPerWeek><xsl:value-of select="sch:DaysPerWeek"/></DaysPerWeek>
      <DefaultStartTime><xsl:value-of select="sch:DefaultStartTime"/></DefaultStartTime>
      <DCFCashDirection>0</DCFCashDirection>
      <DCFDiscountRate>0.000000</DCFDiscountRate>
      <DCFPeriod>6</DCFPeriod>
      <FiscalStartMonth/>
      <FinishDateCalculated/>
      <HoursPerDay><xsl:value-of select="sch:HoursPerDay"/></HoursPerDay>
      <Manager><xsl:value-of select="sch:Manager"/></Manager>
      <MinutesPerSubUnit><xsl:value-of select="sch:DurationUnitMinutes"/></MinutesPerSubUnit>
      <Notes><xsl:value-of select="sch:Notes"/></Notes>
      <Planner><xsl:value-of select="sch:Planner"/></Planner>
      <xsl:if test="sch:StartDate">
        <StartDate><xsl:call-template name="date-time"><xsl:with-param name="value" select="sch:StartDate"/></xsl:call-template></StartDate>
      </xsl:if>
      <StartWeek>1</StartWeek>
      <SubTitle1><xsl:value-of select="sch:SubTitle1"/></SubTitle1>
      <SubTitle2><xsl:value-of select="sch:SubTitle2"/></SubTitle2>
      <SubUnitsPerDay><xsl:value-of select="sch:DurationUnitsPerDay"/></SubUnitsPerDay>
      <xsl:if test="sch:StatusDate">
        <TimeNow><xsl:call-template name="date-time"><xsl:with-param name="value" select="sch:StatusDate"/></xsl:call-template></TimeNow>
      </xsl:if>
      <Title><xsl:value-of select="sch:Title"/></Title>
      <WeekStartDay><xsl:value-of select="sch:WeekStartDay"/></WeekStartDay>
    </PlanInformation>
  </xsl:template>

  <xsl:template match="sch:Calendar">
    <Calendar Name="{@ID}">
      <Data>
        <Template>
          <xsl:for-each select="sch:WorkingWeek/sch:Day">
            <xsl:element name="{@Name}">
              <xsl:for-each select="sch:WorkPeriod">
                <StartAndFinishTime><StartTime><xsl:value-of select="@Start"/></StartTime><FinishTime><xsl:value-of select="@Finish"/></FinishTime></StartAndFinishTime>
              </xsl:for-each>
            </xsl:element>
          </xsl:for-each>
        </Template>
        <Exceptions>
          <xsl:for-each select="sch:Exceptions/sch:Exception">
            <Exception Name="{@Name}">
              <FinishDate><xsl:value-of select="@Finish"/></FinishDate>
              <MonthDay><xsl:value-of select="sch:MonthDay"/></MonthDay>
              <MonthName><xsl:value-of select="sch:MonthName"/></MonthName>
              <MonthPosition><xsl:value-of select="sch:MonthPosition"/></MonthPosition>
              <MonthWeekDay><xsl:value-of select="sch:MonthWeekDay"/></MonthWeekDay>
              <Name><xsl:value-of select="@Name"/></Name>
              <Period><xsl:value-of select="sch:Period"/></Period>
              <StartDate><xsl:value-of select="@Start"/></StartDate>
              <Type><xsl:value-of select="sch:Type"/></Type>
              <Week><xsl:value-of select="sch:Week"/></Week>
              <WorkTime><xsl:value-of select="sch:WorkTime"/></WorkTime>
            </Exception>
          </xsl:for-each>
        </Exceptions>
      </Data>
      <Name><xsl:value-of select="@ID"/></Name>
      <HoursPerDay><xsl:value-of select="sch:HoursPerDay"/></HoursPerDay>
      <DaysPerWeek><xsl:value-of select="sch:DaysPerWeek"/></DaysPerWeek>
    </Calendar>
  </xsl:template>

  <xsl:template match="sch:Resource">
    <Resource Name="{@ID}">
      <CalendarName><xsl:value-of select="sch:Calendar"/></CalendarName>
      <Cost><xsl:value-of select="sch:UnitCost"/></Cost>
      <DefaultLoading><xsl:value-of select="sch:DefaultLoading"/></DefaultLoading>
      <Description><xsl:value-of select="sch:Description"/></Description>
      <Level><xsl:value-of select="sch:Levelled"/></Level>
      <IsSystemAssignable><xsl:value-of select="@SystemAssignable"/></IsSystemAssignable>
      <IsSystemResource><xsl:value-of select="@System"/></IsSystemResource>
      <IsSystemType><xsl:value-of select="@SystemType"/></IsSystemType>
      <Name><xsl:value-of select="@ID"/></Name>
      <SubResources>
        <xsl:for-each select="sch:SubResource">
          <SubResource Name="{@ResourceID}"><Amount><xsl:value-of select="@Amount"/></Amount><AmountType><xsl:value-of select="@AmountType"/></AmountType><ResourceName><xsl:value-of select="@ResourceID"/></ResourceName></SubResource>
        </xsl:for-each>
      </SubResources>
      <SupplyAmount><xsl:value-of select="sch:Supply/@Amount"/></SupplyAmount>
      <SupplyType><xsl:value-of select="sch:Supply/@Type"/></SupplyType>
      <UnitOfMeasure><xsl:value-of select="sch:UnitOfMeasure"/></UnitOfMeasure>
    </Resource>
  </xsl:template>

  <xsl:template match="sch:Task">
    <Task ID="{@ID}">
      <CalendarName><xsl:value-of select="sch:Calendar"/></CalendarName>
      <Constraint>
        <Type><xsl:value-of select="concat(sch:Constraint/@Type, substring('0', 1 + string-length(sch:Constraint/@Type)))"/></Type>
        <xsl:if test="sch:Constraint/@Date">
          <Date><xsl:call-template name="date-time"><xsl:with-param name="value" select="sch:Constraint/@Date"/></xsl:call-template></Date>
        </xsl:if>
      </Constraint>
      <Dates>
        <xsl:for-each select="sch:ActualFinish | sch:ActualStart | sch:EarlyFinish | sch:EarlyStart | sch:LateFinish | sch:LateStart">
          <xsl:element name="{local-name()}"><xsl:call-template name="date-time"><xsl:with-param name="value" select="."/></xsl:call-template></xsl:element>
        </xsl:for-each>
      </Dates>
      <Description><xsl:value-of select="sch:Name"/></Description>
      <ID><xsl:value-of select="@ID"/></ID>
      <OriginalDuration><xsl:value-of select="sch:OriginalDuration"/></OriginalDuration>
      <PercentComplete><xsl:value-of select="sch:PercentComplete"/></PercentComplete>
      <PredecessorLinks>
        <xsl:apply-templates select="sch:Predecessors/sch:Predecessor"/>
      </PredecessorLinks>
      <RemainingDuration><xsl:value-of select="sch:RemainingDuration"/></RemainingDuration>
      <ResourceAssignments>
        <xsl:for-each select="sch:Assignments/sch:Assignment">
          <ResourceAssignment Name="{@ResourceID}">
            <Actual><xsl:value-of select="@Actual"/></Actual>
            <Amount><xsl:value-of select="@Amount"/></Amount>
            <Budget><xsl:value-of select="@Budget"/></Budget>
            <Loading><xsl:value-of select="@Loading"/></Loading>
            <Name><xsl:value-of select="@ResourceID"/></Name>
            <Remaining><xsl:value-of select="@Remaining"/></Remaining>
          </ResourceAssignment>
        </xsl:for-each>
      </ResourceAssignments>
      <TaskType><xsl:value-of select="sch:TaskType"/></TaskType>
      <UserFieldValues>
        <xsl:if test="$userFields">
          <xsl:for-each select="sch:UserFieldValues/sch:UserFieldValue">
            <UserFieldValue ID="{@DefinitionID}"><Name><xsl:value-of select="@Name"/></Name><Type><xsl:value-of select="@Type"/></Type><Value><xsl:value-of select="."/></Value></UserFieldValue>
          </xsl:for-each>
        </xsl:if>
      </UserFieldValues>
      <WBS><xsl:value-of select="sch:WBS"/></WBS>
      <xsl:apply-templates select="key('tasks-by-parent', @ID)"/>
    </Task>
  </xsl:template>

  <xsl:template match="sch:Predecessor">
    <PredecessorLink LinkedTo="{@TaskID}">
      <xsl:if test="@LagCalendar"><Calendar><xsl:value-of select="@LagCalendar"/></Calendar></xsl:if>
      <Ignore><xsl:value-of select="@Ignored = 'true'"/></Ignore>
      <Lag><xsl:value-of select="@Lag"/></Lag>
      <xsl:choose>
        <xsl:when test="@LagPercent">
          <LagPercent><xsl:value-of select="@LagPercent"/></LagPercent>
          <LagType>1</LagType>
        </xsl:when>
        <xsl:otherwise>
          <LagPercent>0.000000</LagPercent>
          <LagType>0</LagType>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:if test="@Category"><LinkCategory><xsl:value-of select="@Category"/></LinkCategory></xsl:if>
      <LinkedFrom><xsl:value-of select="@TaskID"/></LinkedFrom>
      <LinkedTo><xsl:value-of select="../../@ID"/></LinkedTo>
      <LinkType>
        <xsl:choose>
          <xsl:when test="@Type = 'SS'">0</xsl:when>
          <xsl:when test="@Type = 'SF'">1</xsl:when>
          <xsl:when test="@Type = 'FF'">3</xsl:when>
          <xsl:otherwise>2</xsl:otherwise>
        </xsl:choose>
      </LinkType>
    </PredecessorLink>
  </xsl:template>

  <!-- The options of a new plan. -->
  <xsl:template name="new-plan-options">
    <Options>
      <CriticalFloatLimit>0</CriticalFloatLimit>
      <CriticalityMethod>0</CriticalityMethod>
      <Currency>$</Currency>
      <CurrencySymbolPos>false</CurrencySymbolPos>
      <DateFormat>1</DateFormat>
      <CurrencyDecimalPlaces>0</CurrencyDecimalPlaces>
      <DecimalSymbol>.</DecimalSymbol>
      <LinkCalendars>
        <FinishToFinishLink>Succeeding Task</FinishToFinishLink>
        <FinishToStartLink>Succeeding Task</FinishToStartLink>
        <StartToFinishLink>Preceding Task</StartToFinishLink>
        <StartToStartLink>Preceding Task</StartToStartLink>
      </LinkCalendars>
      <MonthShorts>
        <MonthShort Month="January">Jan</MonthShort>
        <MonthShort Month="February">Feb</MonthShort>
        <MonthShort Month="March">Mar</MonthShort>
        <MonthShort Month="April">Apr</MonthShort>
        <MonthShort Month="May">May</MonthShort>
        <MonthShort Month="June">Jun</MonthShort>
        <MonthShort Month="July">Jul</MonthShort>
        <MonthShort Month="August">Aug</MonthShort>
        <MonthShort Month="September">Sep</MonthShort>
        <MonthShort Month="October">Oct</MonthShort>
        <MonthShort Month="November">Nov</MonthShort>
        <MonthShort Month="December">Dec</MonthShort>
      </MonthShorts>
      <PercentComplete>false</PercentComplete>
      <RemainingDuration>false</RemainingDuration>
      <ResourceAssignmentUnits>false</ResourceAssignmentUnits>
      <RetainedLogic>false</RetainedLogic>
      <ScheduleStretchTasks>1</ScheduleStretchTasks>
      <StartToStartLag>false</StartToStartLag>
      <SubResourceAmount>false</SubResourceAmount>
      <ThousandsSeparator>,</ThousandsSeparator>
      <UnlinkedHammocks>false</UnlinkedHammocks>
      <VeryCriticalFloatLimit>0</VeryCriticalFloatLimit>
      <WeekName>Week</WeekName>
      <UseCalendarTimePeriods>false</UseCalendarTimePeriods>
    </Options>
  </xsl:template>

  <!-- The risk analysis settings of a new plan. -->
  <xsl:template name="new-plan-risk-analysis">
    <RiskAnalysis>
      <RiskAnalysisOptions>
        <CalculateSensitivityForTaskCosts>false</CalculateSensitivityForTaskCosts>
        <CalculateSensitivityForTaskDurations>false</CalculateSensitivityForTaskDurations>
        <ConvergenceOptions>
          <ConvergedWhen>3</ConvergedWhen>
          <MeanPlanCostChange>0.100000</MeanPlanCostChange>
          <MeanPlanCostIterations>100</MeanPlanCostIterations>
          <MeanPlanFinishChange>0.100000</MeanPlanFinishChange>
          <MeanPlanFinishIterations>100</MeanPlanFinishIterations>
        </ConvergenceOptions>
        <CreateProbabilisticCashFlowValues>false</CreateProbabilisticCashFlowValues>
        <IgnoreCorrelationBetweenRisks>false</IgnoreCorrelationBetweenRisks>
        <Iterations>1000</Iterations>
        <RandomNumberSeed>1</RandomNumberSeed>
        <ResourceLevelAfterEachIteration>false</ResourceLevelAfterEachIteration>
        <RestoreIgnoredTasks>false</RestoreIgnoredTasks>
        <SaveNPPandIRRValues>false</SaveNPPandIRRValues>
        <SaveResourceData>true</SaveResourceData>
        <SimulationType>2</SimulationType>
        <UseRandomNumberSeed>true</UseRandomNumberSeed>
      </RiskAnalysisOptions>
      <SensitivitySettings>
        <CostAgainst>0</CostAgainst>
        <CostMeasureOfTask/>
        <CostMethod>0</CostMethod>
        <DurationAgainst>0</DurationAgainst>
        <DurationMeasureOf>1</DurationMeasureOf>
        <DurationMeasureOfTask/>
        <DurationMethod>0</DurationMethod>
      </SensitivitySettings>
    </RiskAnalysis>
  </xsl:template>
</xsl:stylesheet>
