<?xml version="1.0" encoding="UTF-8"?>
<!-- Turns a Microsoft Project XML file into an XML plan file. Durations and
     lags go into sub-units of g_nMinutesPerDay minutes each; tasks carry their
     unique ID as ID and external number and their outline number as OBS and
     in the "Outline Number" field, from which the reader builds the summaries. -->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:msp="http://schemas.microsoft.com/project"
    xmlns:qlp="urn:quellarion:plan"
    exclude-result-prefixes="msp">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:param name="g_nSubUnits" select="'1'"/>
  <xsl:param name="g_nMinutesPerDay" select="'480'"/>
  <xsl:param name="g_nSubUnitsPerWeek" select="'5'"/>
  <xsl:param name="g_tStartTimeMinutes" select="'09:00:00'"/>
  <xsl:param name="g_bTaskId" select="'true'"/>
  <xsl:param name="g_bCreateRiskDur" select="'false'"/>
  <xsl:param name="g_nDurMin" select="'-1'"/>
  <xsl:param name="g_nDurML" select="'-1'"/>
  <xsl:param name="g_nDurMax" select="'-1'"/>
  <xsl:param name="g_bUseRemDurIfZero" select="'false'"/>
  <xsl:param name="g_nDurAlt" select="'-1'"/>
  <xsl:param name="g_nTaskExist" select="'-1'"/>
  <xsl:param name="g_nProbBranc" select="'-1'"/>
  <xsl:param name="g_nDurCol" select="'-1'"/>
  <xsl:param name="g_bCreateRiskCst" select="'false'"/>
  <xsl:param name="g_nCstMin" select="'-1'"/>
  <xsl:param name="g_nCstML" select="'-1'"/>
  <xsl:param name="g_nCstMax" select="'-1'"/>
  <xsl:param name="g_nCstAlt" select="'-1'"/>
  <xsl:param name="g_bImpAllRescrAndAssign" select="'true'"/>
  <xsl:param name="g_strCostType" select="'Variable'"/>

  <xsl:variable name="minutesPerUnit" select="number($g_nMinutesPerDay)"/>
  <xsl:variable name="dayUnits" select="number($g_nSubUnits) = 1"/>
  <xsl:variable name="startTime" select="substring($g_tStartTimeMinutes, 1, 5)"/>
  <xsl:variable name="project" select="/msp:Project"/>
  <xsl:variable name="projectCalendar" select="/msp:Project/msp:CalendarUID"/>
  <xsl:variable name="hoursPerDay">
    <xsl:choose>
      <xsl:when test="number(/msp:Project/msp:MinutesPerDay) &gt; 0">
        <xsl:value-of select="number(/msp:Project/msp:MinutesPerDay) div 60"/>
      </xsl:when>
      <xsl:otherwise>8</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:key name="calendarByUid" match="msp:Calendars/msp:Calendar" use="msp:UID"/>
  <xsl:key name="resourceByUid" match="msp:Resources/msp:Resource" use="msp:UID"/>
  <xsl:key name="assignmentsByTask" match="msp:Assignments/msp:Assignment" use="msp:TaskUID"/>
  <xsl:key name="attribute" match="msp:Task/msp:ExtendedAttribute" use="concat(../msp:UID, '|', msp:FieldID)"/>
  <xsl:key name="attributeByField" match="msp:Task/msp:ExtendedAttribute" use="msp:FieldID"/>
  <!-- Cost risks are quantity risks of assignments of one resource that
       costs 1 per unit, spread over the task. -->
  <xsl:variable name="costResource" select="'MSP COST DISTRIBUTIONS'"/>
  <xsl:variable name="costDistributions"
      select="$g_bCreateRiskCst = 'true' or ($g_nCstAlt != '-1' and key('attributeByField', $g_nCstAlt)[contains(msp:Value, '(')])"/>

  <!-- "%f" numbers. -->
  <xsl:template name="number">
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="string(number($value)) = 'NaN'">0.000000</xsl:when>
      <xsl:otherwise><xsl:value-of select="format-number(number($value), '0.000000')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Minutes of an ISO duration "PTnHnMnS" (days, hours, minutes). -->
  <xsl:template name="durationMinutes">
    <xsl:param name="text"/>
    <xsl:variable name="t" select="substring-after($text, 'T')"/>
    <xsl:variable name="days">
      <xsl:choose>
        <xsl:when test="contains(substring-before($text, 'T'), 'D')">
          <xsl:value-of select="number(substring-before(substring-after(substring-before($text, 'T'), 'P'), 'D'))"/>
        </xsl:when>
        <xsl:otherwise>0</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="hours">
      <xsl:choose>
        <xsl:when test="contains($t, 'H')"><xsl:value-of select="number(substring-before($t, 'H'))"/></xsl:when>
        <xsl:otherwise>0</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="afterHours">
      <xsl:choose>
        <xsl:when test="contains($t, 'H')"><xsl:value-of select="substring-after($t, 'H')"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$t"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="minutes">
      <xsl:choose>
        <xsl:when test="contains($afterHours, 'M')"><xsl:value-of select="number(substring-before($afterHours, 'M'))"/></xsl:when>
        <xsl:otherwise>0</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="total" select="$days * 24 * 60 + $hours * 60 + $minutes"/>
    <xsl:choose>
      <xsl:when test="string($total) = 'NaN'">0</xsl:when>
      <xsl:otherwise><xsl:value-of select="$total"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Sub-units of an ISO duration. -->
  <xsl:template name="durationUnits">
    <xsl:param name="text"/>
    <xsl:variable name="minutes">
      <xsl:call-template name="durationMinutes"><xsl:with-param name="text" select="$text"/></xsl:call-template>
    </xsl:variable>
    <xsl:value-of select="round(number($minutes) div $minutesPerUnit)"/>
  </xsl:template>

  <!-- A plan date-time: at day units the day's start or finish time. -->
  <xsl:template name="dateTime">
    <xsl:param name="text"/>
    <xsl:param name="finish" select="false()"/>
    <xsl:if test="string-length($text) &gt;= 16">
      <xsl:choose>
        <xsl:when test="$dayUnits and $finish">
          <xsl:variable name="startMinutes" select="number(substring($startTime, 1, 2)) * 60 + number(substring($startTime, 4, 2))"/>
          <xsl:variable name="end" select="$startMinutes + $hoursPerDay * 60"/>
          <xsl:value-of select="concat(substring($text, 1, 10), 'T', format-number(floor($end div 60), '00'), ':', format-number($end mod 60, '00'), ':00')"/>
        </xsl:when>
        <xsl:when test="$dayUnits">
          <xsl:value-of select="concat(substring($text, 1, 10), 'T', $startTime, ':00')"/>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="concat(substring($text, 1, 16), ':00')"/></xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <xsl:template name="zeros">
    <xsl:param name="count"/>
    <xsl:if test="$count &gt; 0">
      <xsl:text>0</xsl:text>
      <xsl:if test="$count &gt; 1"><xsl:text>|</xsl:text></xsl:if>
      <xsl:call-template name="zeros"><xsl:with-param name="count" select="$count - 1"/></xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="/">
    <xsl:apply-templates select="msp:Project"/>
  </xsl:template>

  <xsl:template match="msp:Project">
    <qlp:Plan XmlFileVersion="2.1">
      <AutoTimeAnalyse>true</AutoTimeAnalyse>
      <Calendars>
        <xsl:apply-templates select="msp:Calendars/msp:Calendar[not(msp:IsBaseCalendar = 0 and msp:IsBaseCalendar != '')]"/>
      </Calendars>
      <IsModified>false</IsModified>
      <Options>
        <CriticalFloatLimit>0</CriticalFloatLimit>
        <CriticalityMethod>0</CriticalityMethod>
        <Currency><xsl:value-of select="msp:CurrencySymbol"/></Currency>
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
      <VantryProject>-1</VantryProject>
      <Path/>
      <Resources>
        <Configuration><ProfileDates/></Configuration>
    <Resource Name="_COST">
      <CalendarName>&lt;No Calendar&gt;</CalendarName>
      <Cost>1.000000</Cost>
      <DefaultLoading>3</DefaultLoading>
      <Description>Cost</Description>
      <Level>false</Level>
      <IsSystemAssignable>false</IsSystemAssignable>
      <IsSystemResource>true</IsSystemResource>
      <IsSystemType>false</IsSystemType>
      <Name>_COST</Name>
      <SubResources/>
      <SupplyAmount>0.000000</SupplyAmount>
      <SupplyType>0</SupplyType>
      <UnitOfMeasure/>
    </Resource>
    <Resource Name="_LABOR">
      <CalendarName>&lt;No Calendar&gt;</CalendarName>
      <Cost>0.000000</Cost>
      <DefaultLoading>2</DefaultLoading>
      <Description>Labor</Description>
      <Level>false</Level>
      <IsSystemAssignable>false</IsSystemAssignable>
      <IsSystemResource>true</IsSystemResource>
      <IsSystemType>true</IsSystemType>
      <Name>_LABOR</Name>
      <SubResources>
        <SubResource Name="_COST">
          <Amount>1.000000</Amount>
          <AmountType>0</AmountType>
          <ResourceName>_COST</ResourceName>
        </SubResource>
      </SubResources>
      <SupplyAmount>0.000000</SupplyAmount>
      <SupplyType>0</SupplyType>
      <UnitOfMeasure/>
    </Resource>
    <Resource Name="_NONLABOR">
      <CalendarName>&lt;No Calendar&gt;</CalendarName>
      <Cost>0.000000</Cost>
      <DefaultLoading>3</DefaultLoading>
      <Description>Non Labor</Description>
      <Level>false</Level>
      <IsSystemAssignable>false</IsSystemAssignable>
      <IsSystemResource>true</IsSystemResource>
      <IsSystemType>true</IsSystemType>
      <Name>_NONLABOR</Name>
      <SubResources>
        <SubResource Name="_COST">
          <Amount>1.000000</Amount>
          <AmountType>0</AmountType>
          <ResourceName>_COST</ResourceName>
        </SubResource>
      </SubResources>
      <SupplyAmount>0.000000</SupplyAmount>
      <SupplyType>0</SupplyType>
      <UnitOfMeasure/>
    </Resource>
    <Resource Name="_MATERIALS">
      <CalendarName>&lt;No Calendar&gt;</CalendarName>
      <Cost>0.000000</Cost>
      <DefaultLoading>3</DefaultLoading>
      <Description>Materials</Description>
      <Level>false</Level>
      <IsSystemAssignable>false</IsSystemAssignable>
      <IsSystemResource>true</IsSystemResource>
      <IsSystemType>true</IsSystemType>
      <Name>_MATERIALS</Name>
      <SubResources>
        <SubResource Name="_COST">
          <Amount>1.000000</Amount>
          <AmountType>0</AmountType>
          <ResourceName>_COST</ResourceName>
        </SubResource>
      </SubResources>
      <SupplyAmount>0.000000</SupplyAmount>
      <SupplyType>0</SupplyType>
      <UnitOfMeasure/>
    </Resource>
    <Resource Name="_EXPENSES">
      <CalendarName>&lt;No Calendar&gt;</CalendarName>
      <Cost>0.000000</Cost>
      <DefaultLoading>3</DefaultLoading>
      <Description>Expenses</Description>
      <Level>false</Level>
      <IsSystemAssignable>false</IsSystemAssignable>
      <IsSystemResource>true</IsSystemResource>
      <IsSystemType>true</IsSystemType>
      <Name>_EXPENSES</Name>
      <SubResources>
        <SubResource Name="_COST">
          <Amount>1.000000</Amount>
          <AmountType>0</AmountType>
          <ResourceName>_COST</ResourceName>
        </SubResource>
      </SubResources>
      <SupplyAmount>0.000000</SupplyAmount>
      <SupplyType>0</SupplyType>
      <UnitOfMeasure/>
    </Resource>

        <xsl:if test="$g_bImpAllRescrAndAssign = 'true'">
          <xsl:apply-templates select="msp:Resources/msp:Resource[normalize-space(msp:Name) != '']"/>
        </xsl:if>
        <xsl:if test="$costDistributions">
          <Resource Name="{$costResource}">
            <CalendarName>&lt;No Calendar&gt;</CalendarName>
            <Cost>0.000000</Cost>
            <DefaultLoading>3</DefaultLoading>
            <Description>MSP Cost Distributions</Description>
            <Level>false</Level>
            <IsSystemAssignable>true</IsSystemAssignable>
            <IsSystemResource>false</IsSystemResource>
            <IsSystemType>false</IsSystemType>
            <Name><xsl:value-of select="$costResource"/></Name>
            <SubResources>
              <SubResource Name="_EXPENSES">
                <Amount>1.000000</Amount>
                <AmountType>0</AmountType>
                <ResourceName>_EXPENSES</ResourceName>
              </SubResource>
            </SubResources>
            <SupplyAmount>0.000000</SupplyAmount>
            <SupplyType>0</SupplyType>
            <UnitOfMeasure/>
          </Resource>
        </xsl:if>
      </Resources>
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
      <PlanInformation>
        <Company><xsl:value-of select="msp:Company"/></Company>
        <CostActual>0.000000</CostActual>
        <CostBudget>0.000000</CostBudget>
        <CostRemaining>0.000000</CostRemaining>
        <CostTotal>0.000000</CostTotal>
        <DaysPerWeek>
          <xsl:call-template name="number">
            <xsl:with-param name="value" select="number(msp:MinutesPerWeek) div (number(msp:MinutesPerDay))"/>
          </xsl:call-template>
        </DaysPerWeek>
        <DefaultStartTime><xsl:value-of select="$g_tStartTimeMinutes"/></DefaultStartTime>
        <DCFCashDirection>0</DCFCashDirection>
        <DCFDiscountRate>0.000000</DCFDiscountRate>
        <DCFPeriod>6</DCFPeriod>
        <FiscalStartMonth/>
        <FinishDateCalculated/>
        <HoursPerDay><xsl:call-template name="number"><xsl:with-param name="value" select="$hoursPerDay"/></xsl:call-template></HoursPerDay>
        <Manager><xsl:value-of select="msp:Manager"/></Manager>
        <MinutesPerSubUnit><xsl:value-of select="$g_nMinutesPerDay"/></MinutesPerSubUnit>
        <Notes/>
        <Planner><xsl:value-of select="msp:Author"/></Planner>
        <!-- The plan starts with the earlier of the project start and the
             first task start: a project start after the tasks would move
             their work, one before their actual starts the data date. -->
        <xsl:variable name="firstTaskStart">
          <xsl:for-each select="msp:Tasks/msp:Task[msp:UID != 0 and not(msp:IsNull = 1)]/msp:Start[string-length(.) &gt;= 16] | msp:Tasks/msp:Task[msp:UID != 0 and not(msp:IsNull = 1)]/msp:ActualStart[string-length(.) &gt;= 16]">
            <xsl:sort select="concat(translate(substring(., 1, 10), '-', ''), translate(substring(., 12, 5), ':', ''))" data-type="number"/>
            <xsl:if test="position() = 1"><xsl:value-of select="."/></xsl:if>
          </xsl:for-each>
        </xsl:variable>
        <xsl:variable name="planStart">
          <xsl:choose>
            <xsl:when test="string-length(msp:StartDate) &lt; 16"><xsl:value-of select="$firstTaskStart"/></xsl:when>
            <xsl:when test="string-length($firstTaskStart) &gt;= 16 and number(concat(translate(substring($firstTaskStart, 1, 10), '-', ''), translate(substring($firstTaskStart, 12, 5), ':', ''))) &lt; number(concat(translate(substring(msp:StartDate, 1, 10), '-', ''), translate(substring(msp:StartDate, 12, 5), ':', '')))"><xsl:value-of select="$firstTaskStart"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="msp:StartDate"/></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:if test="string-length($planStart) &gt;= 16">
          <StartDate><xsl:call-template name="dateTime"><xsl:with-param name="text" select="$planStart"/></xsl:call-template></StartDate>
        </xsl:if>
        <StartWeek>1</StartWeek>
        <SubTitle1/>
        <SubTitle2/>
        <SubUnitsPerDay><xsl:value-of select="$g_nSubUnits"/></SubUnitsPerDay>
        <xsl:if test="string-length(msp:StatusDate) &gt;= 16">
          <TimeNow><xsl:call-template name="dateTime"><xsl:with-param name="text" select="msp:StatusDate"/></xsl:call-template></TimeNow>
        </xsl:if>
        <Title><xsl:value-of select="msp:Title"/></Title>
        <WeekStartDay>
          <xsl:choose>
            <xsl:when test="msp:WeekStartDay = 0">6</xsl:when>
            <xsl:when test="number(msp:WeekStartDay) &gt;= 1 and number(msp:WeekStartDay) &lt;= 6"><xsl:value-of select="number(msp:WeekStartDay) - 1"/></xsl:when>
            <xsl:otherwise>0</xsl:otherwise>
          </xsl:choose>
        </WeekStartDay>
      </PlanInformation>
      <Tasks>
        <Configuration><UserFieldDefinitions/></Configuration>
        <xsl:apply-templates select="msp:Tasks/msp:Task[msp:UID != 0 and not(msp:IsNull = 1)]"/>
      </Tasks>
      <UserFields/>
    </qlp:Plan>
  </xsl:template>

  <!-- A calendar: its week from the default week days, its exceptions from
       the day-type-0 entries with a time period. -->
  <xsl:template match="msp:Calendar">
    <xsl:variable name="base" select="key('calendarByUid', msp:BaseCalendarUID)"/>
    <Calendar Name="{msp:Name}">
      <Data>
        <Template>
          <xsl:call-template name="weekDay"><xsl:with-param name="element" select="'Monday'"/><xsl:with-param name="type" select="2"/><xsl:with-param name="base" select="$base"/></xsl:call-template>
          <xsl:call-template name="weekDay"><xsl:with-param name="element" select="'Tuesday'"/><xsl:with-param name="type" select="3"/><xsl:with-param name="base" select="$base"/></xsl:call-template>
          <xsl:call-template name="weekDay"><xsl:with-param name="element" select="'Wednesday'"/><xsl:with-param name="type" select="4"/><xsl:with-param name="base" select="$base"/></xsl:call-template>
          <xsl:call-template name="weekDay"><xsl:with-param name="element" select="'Thursday'"/><xsl:with-param name="type" select="5"/><xsl:with-param name="base" select="$base"/></xsl:call-template>
          <xsl:call-template name="weekDay"><xsl:with-param name="element" select="'Friday'"/><xsl:with-param name="type" select="6"/><xsl:with-param name="base" select="$base"/></xsl:call-template>
          <xsl:call-template name="weekDay"><xsl:with-param name="element" select="'Saturday'"/><xsl:with-param name="type" select="7"/><xsl:with-param name="base" select="$base"/></xsl:call-template>
          <xsl:call-template name="weekDay"><xsl:with-param name="element" select="'Sunday'"/><xsl:with-param name="type" select="1"/><xsl:with-param name="base" select="$base"/></xsl:call-template>
        </Template>
        <Exceptions>
          <xsl:for-each select="msp:WeekDays/msp:WeekDay[msp:DayType = 0 and msp:TimePeriod] | msp:Exceptions/msp:Exception[msp:TimePeriod]">
            <Exception Name="{concat('Exception ', position())}">
              <FinishDate><xsl:call-template name="dateTime"><xsl:with-param name="text" select="msp:TimePeriod/msp:ToDate"/><xsl:with-param name="finish" select="true()"/></xsl:call-template></FinishDate>
              <Name><xsl:value-of select="concat('Exception ', position())"/></Name>
              <StartDate><xsl:call-template name="dateTime"><xsl:with-param name="text" select="msp:TimePeriod/msp:FromDate"/></xsl:call-template></StartDate>
              <WorkTime>
                <xsl:call-template name="zeros"><xsl:with-param name="count" select="number($g_nSubUnits)"/></xsl:call-template>
              </WorkTime>
            </Exception>
          </xsl:for-each>
        </Exceptions>
      </Data>
      <Name><xsl:value-of select="msp:Name"/></Name>
      <HoursPerDay><xsl:call-template name="number"><xsl:with-param name="value" select="$hoursPerDay"/></xsl:call-template></HoursPerDay>
      <DaysPerWeek>
        <xsl:call-template name="number">
          <xsl:with-param name="value" select="count(msp:WeekDays/msp:WeekDay[msp:DayType != 0 and msp:DayWorking = 1]) + count(msp:WeekDays/msp:WeekDay[msp:DayType = 0][1][false()])"/>
        </xsl:call-template>
      </DaysPerWeek>
    </Calendar>
  </xsl:template>

  <!-- One day of the week: the calendar's own entry, else its base
       calendar's, else Monday to Friday 08:00-12:00 and 13:00-17:00. -->
  <xsl:template name="weekDay">
    <xsl:param name="element"/>
    <xsl:param name="type"/>
    <xsl:param name="base"/>
    <xsl:variable name="own" select="msp:WeekDays/msp:WeekDay[msp:DayType = $type]"/>
    <xsl:variable name="inherited" select="$base/msp:WeekDays/msp:WeekDay[msp:DayType = $type]"/>
    <xsl:element name="{$element}">
      <xsl:choose>
        <xsl:when test="$own">
          <xsl:apply-templates select="$own[1]" mode="times"/>
        </xsl:when>
        <xsl:when test="$inherited">
          <xsl:apply-templates select="$inherited[1]" mode="times"/>
        </xsl:when>
        <xsl:when test="$type &gt;= 2 and $type &lt;= 6">
          <StartAndFinishTime><StartTime>08:00:00</StartTime><FinishTime>12:00:00</FinishTime></StartAndFinishTime>
          <StartAndFinishTime><StartTime>13:00:00</StartTime><FinishTime>17:00:00</FinishTime></StartAndFinishTime>
        </xsl:when>
      </xsl:choose>
    </xsl:element>
  </xsl:template>

  <xsl:template match="msp:WeekDay" mode="times">
    <xsl:if test="msp:DayWorking = 1">
      <xsl:for-each select="msp:WorkingTimes/msp:WorkingTime[msp:FromTime != '']">
        <StartAndFinishTime>
          <StartTime><xsl:value-of select="concat(substring(msp:FromTime, 1, 5), ':00')"/></StartTime>
          <FinishTime>
            <xsl:choose>
              <xsl:when test="substring(msp:ToTime, 1, 5) = '00:00'">24:00:00</xsl:when>
              <xsl:otherwise><xsl:value-of select="concat(substring(msp:ToTime, 1, 5), ':00')"/></xsl:otherwise>
            </xsl:choose>
          </FinishTime>
        </StartAndFinishTime>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <xsl:template match="msp:Resource">
    <xsl:variable name="calendar" select="key('calendarByUid', msp:CalendarUID)"/>
    <Resource Name="{msp:Name}">
      <CalendarName>
        <xsl:choose>
          <xsl:when test="$calendar and $calendar/msp:IsBaseCalendar = 1"><xsl:value-of select="$calendar/msp:Name"/></xsl:when>
          <xsl:otherwise>&lt;No Calendar&gt;</xsl:otherwise>
        </xsl:choose>
      </CalendarName>
      <Cost><xsl:call-template name="number"><xsl:with-param name="value" select="msp:StandardRate"/></xsl:call-template></Cost>
      <DefaultLoading>2</DefaultLoading>
      <Description><xsl:value-of select="msp:Name"/></Description>
      <Level>false</Level>
      <IsSystemAssignable>true</IsSystemAssignable>
      <IsSystemResource>false</IsSystemResource>
      <IsSystemType>false</IsSystemType>
      <Name><xsl:value-of select="msp:Name"/></Name>
      <SubResources/>
      <SupplyAmount><xsl:call-template name="number"><xsl:with-param name="value" select="msp:MaxUnits"/></xsl:call-template></SupplyAmount>
      <SupplyType>0</SupplyType>
      <UnitOfMeasure/>
    </Resource>
  </xsl:template>

  <!-- The value of a task's custom field by its field code. -->
  <xsl:template name="attribute">
    <xsl:param name="task"/>
    <xsl:param name="code"/>
    <xsl:value-of select="key('attribute', concat($task/msp:UID, '|', $code))/msp:Value"/>
  </xsl:template>

  <xsl:template name="attributeUnits">
    <xsl:param name="task"/>
    <xsl:param name="code"/>
    <xsl:call-template name="durationUnits">
      <xsl:with-param name="text" select="key('attribute', concat($task/msp:UID, '|', $code))/msp:Value"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="msp:Task">
    <xsl:variable name="task" select="."/>
    <xsl:variable name="uid" select="msp:UID"/>
    <xsl:variable name="duration">
      <xsl:call-template name="durationUnits"><xsl:with-param name="text" select="msp:Duration"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="remaining">
      <xsl:choose>
        <xsl:when test="msp:RemainingDuration != ''">
          <xsl:call-template name="durationUnits"><xsl:with-param name="text" select="msp:RemainingDuration"/></xsl:call-template>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="$duration"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="calendar" select="key('calendarByUid', msp:CalendarUID)"/>
    <Task ID="{$uid}">
      <CalendarName>
        <xsl:choose>
          <xsl:when test="$calendar"><xsl:value-of select="$calendar/msp:Name"/></xsl:when>
          <xsl:when test="key('calendarByUid', $projectCalendar)"><xsl:value-of select="key('calendarByUid', $projectCalendar)/msp:Name"/></xsl:when>
          <xsl:otherwise>&lt;No Calendar&gt;</xsl:otherwise>
        </xsl:choose>
      </CalendarName>
      <Comment>
        <xsl:choose>
          <xsl:when test="$g_bTaskId = 'false'"><xsl:value-of select="$uid"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="msp:ID"/></xsl:otherwise>
        </xsl:choose>
      </Comment>
      <Constraint>
        <Type>
          <xsl:choose>
            <xsl:when test="msp:ConstraintType = 1">9</xsl:when>
            <xsl:when test="msp:ConstraintType = 2">4</xsl:when>
            <xsl:when test="msp:ConstraintType = 3">8</xsl:when>
            <xsl:when test="msp:ConstraintType = 4">3</xsl:when>
            <xsl:when test="msp:ConstraintType = 5">2</xsl:when>
            <xsl:when test="msp:ConstraintType = 6">7</xsl:when>
            <xsl:when test="msp:ConstraintType = 7">6</xsl:when>
            <xsl:otherwise>0</xsl:otherwise>
          </xsl:choose>
        </Type>
        <xsl:if test="number(msp:ConstraintType) &gt;= 2 and string-length(msp:ConstraintDate) &gt;= 16">
          <Date>
            <xsl:call-template name="dateTime">
              <xsl:with-param name="text" select="msp:ConstraintDate"/>
              <xsl:with-param name="finish" select="msp:ConstraintType = 3 or msp:ConstraintType = 6 or msp:ConstraintType = 7"/>
            </xsl:call-template>
          </Date>
        </xsl:if>
      </Constraint>
      <Dates>
        <xsl:if test="string-length(msp:ActualStart) &gt;= 16">
          <ActualStart><xsl:call-template name="dateTime"><xsl:with-param name="text" select="msp:ActualStart"/></xsl:call-template></ActualStart>
        </xsl:if>
        <xsl:if test="string-length(msp:ActualFinish) &gt;= 16">
          <ActualFinish><xsl:call-template name="dateTime"><xsl:with-param name="text" select="msp:ActualFinish"/><xsl:with-param name="finish" select="true()"/></xsl:call-template></ActualFinish>
        </xsl:if>
      </Dates>
      <Description><xsl:value-of select="msp:Name"/></Description>
      <ExternalUnique><xsl:value-of select="$uid"/></ExternalUnique>
      <ID><xsl:value-of select="$uid"/></ID>
      <OBS><xsl:value-of select="msp:OutlineNumber"/></OBS>
      <OriginalDuration><xsl:value-of select="$duration"/></OriginalDuration>
      <PercentComplete><xsl:call-template name="number"><xsl:with-param name="value" select="msp:PercentComplete"/></xsl:call-template></PercentComplete>
      <PredecessorLinks>
        <xsl:for-each select="msp:PredecessorLink[msp:PredecessorUID != '' and msp:PredecessorUID != 0]">
          <PredecessorLink LinkedTo="{$uid}">
            <Lag>
              <xsl:choose>
                <xsl:when test="string(number(msp:LinkLag)) = 'NaN'">0</xsl:when>
                <xsl:otherwise><xsl:value-of select="round(number(msp:LinkLag) div 10 div $minutesPerUnit)"/></xsl:otherwise>
              </xsl:choose>
            </Lag>
            <LinkedFrom><xsl:value-of select="msp:PredecessorUID"/></LinkedFrom>
            <LinkedTo><xsl:value-of select="$uid"/></LinkedTo>
            <LinkType>
              <xsl:choose>
                <xsl:when test="msp:Type = 0">3</xsl:when>
                <xsl:when test="msp:Type = 2">1</xsl:when>
                <xsl:when test="msp:Type = 3">0</xsl:when>
                <xsl:otherwise>2</xsl:otherwise>
              </xsl:choose>
            </LinkType>
          </PredecessorLink>
        </xsl:for-each>
      </PredecessorLinks>
      <RemainingDuration><xsl:value-of select="$remaining"/></RemainingDuration>
      <ResourceAssignments>
        <xsl:if test="$g_bImpAllRescrAndAssign = 'true' and not(msp:Summary = 1)">
          <xsl:for-each select="key('assignmentsByTask', $uid)[key('resourceByUid', msp:ResourceUID)/msp:Name != '']">
            <xsl:variable name="resource" select="key('resourceByUid', msp:ResourceUID)"/>
            <ResourceAssignment Name="{$resource/msp:Name}">
              <Amount><xsl:call-template name="number"><xsl:with-param name="value" select="msp:Units"/></xsl:call-template></Amount>
              <Loading>2</Loading>
              <Name><xsl:value-of select="$resource/msp:Name"/></Name>
            </ResourceAssignment>
          </xsl:for-each>
        </xsl:if>
        <xsl:if test="$g_bImpAllRescrAndAssign = 'false'">
          <xsl:call-template name="remainingCost"><xsl:with-param name="remaining" select="number($remaining)"/></xsl:call-template>
        </xsl:if>
        <xsl:if test="$costDistributions and not(msp:Summary = 1) and not(msp:Milestone = 1 and $duration = 0)">
          <xsl:call-template name="costRisk"/>
        </xsl:if>
      </ResourceAssignments>
      <!-- The probability that the task exists, in percent, from a number field. -->
      <xsl:variable name="existence" select="normalize-space(key('attribute', concat($uid, '|', $g_nTaskExist))/msp:Value)"/>
      <xsl:if test="$g_nTaskExist != '-1' and $existence != '' and string(number($existence)) != 'NaN' and not(msp:Summary = 1)">
        <RiskExistence>
          <RiskDistribution>
            <GUID><xsl:value-of select="concat('{00000000-0000-0000-0001-', format-number($uid, '000000000000'), '}')"/></GUID>
            <Name><xsl:value-of select="$uid"/></Name>
            <RiskFunction><xsl:value-of select="concat($existence, ';1')"/></RiskFunction>
            <Type>E</Type>
          </RiskDistribution>
        </RiskExistence>
      </xsl:if>
      <!-- A duration function of a text field, such as BetaPert(5;10;20), wins over the triangle. -->
      <xsl:variable name="durationFunction" select="normalize-space(key('attribute', concat($uid, '|', $g_nDurAlt))/msp:Value)"/>
      <xsl:choose>
        <xsl:when test="$g_nDurAlt != '-1' and contains($durationFunction, '(') and not(msp:Summary = 1)">
          <RiskRemainingDuration>
            <RiskDistribution>
              <DistributionType><xsl:value-of select="normalize-space(substring-before($durationFunction, '('))"/></DistributionType>
              <GUID><xsl:value-of select="concat('{00000000-0000-0000-0000-', format-number($uid, '000000000000'), '}')"/></GUID>
              <Name><xsl:value-of select="$uid"/></Name>
              <RiskFunction><xsl:value-of select="$durationFunction"/></RiskFunction>
              <Type>D</Type>
            </RiskDistribution>
          </RiskRemainingDuration>
        </xsl:when>
        <xsl:when test="$g_bCreateRiskDur = 'true' and $g_nDurMin != '-1' and $g_nDurMax != '-1' and key('attribute', concat($uid, '|', $g_nDurMin)) and key('attribute', concat($uid, '|', $g_nDurMax))">
        <xsl:variable name="low"><xsl:call-template name="attributeUnits"><xsl:with-param name="task" select="$task"/><xsl:with-param name="code" select="$g_nDurMin"/></xsl:call-template></xsl:variable>
        <xsl:variable name="high"><xsl:call-template name="attributeUnits"><xsl:with-param name="task" select="$task"/><xsl:with-param name="code" select="$g_nDurMax"/></xsl:call-template></xsl:variable>
        <xsl:variable name="likely">
          <xsl:choose>
            <xsl:when test="$g_nDurML != '-1' and key('attribute', concat($uid, '|', $g_nDurML))">
              <xsl:call-template name="attributeUnits"><xsl:with-param name="task" select="$task"/><xsl:with-param name="code" select="$g_nDurML"/></xsl:call-template>
            </xsl:when>
            <xsl:otherwise><xsl:value-of select="$duration"/></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <RiskRemainingDuration>
          <RiskDistribution>
            <DistributionType>Triangle</DistributionType>
            <GUID><xsl:value-of select="concat('{00000000-0000-0000-0000-', format-number($uid, '000000000000'), '}')"/></GUID>
            <Max><xsl:call-template name="number"><xsl:with-param name="value" select="$high"/></xsl:call-template></Max>
            <Min><xsl:call-template name="number"><xsl:with-param name="value" select="$low"/></xsl:call-template></Min>
            <MostLikely><xsl:call-template name="number"><xsl:with-param name="value" select="$likely"/></xsl:call-template></MostLikely>
            <Name><xsl:value-of select="$uid"/></Name>
            <Type>D</Type>
          </RiskDistribution>
        </RiskRemainingDuration>
        </xsl:when>
      </xsl:choose>
      <TaskType>
        <xsl:choose>
          <xsl:when test="msp:Summary = 1">1</xsl:when>
          <xsl:when test="msp:Milestone = 1 and $duration = 0">2</xsl:when>
          <xsl:otherwise>0</xsl:otherwise>
        </xsl:choose>
      </TaskType>
      <UserFieldValues>
        <UserFieldValue>
          <Name>Outline Number</Name>
          <Type>1</Type>
          <Value><xsl:value-of select="msp:OutlineNumber"/></Value>
        </UserFieldValue>
        <xsl:call-template name="importedDate"><xsl:with-param name="name" select="'Imported Early Start'"/><xsl:with-param name="value" select="msp:EarlyStart"/><xsl:with-param name="type" select="2"/></xsl:call-template>
        <xsl:call-template name="importedDate"><xsl:with-param name="name" select="'Imported Early Finish'"/><xsl:with-param name="value" select="msp:EarlyFinish"/><xsl:with-param name="type" select="3"/></xsl:call-template>
        <xsl:call-template name="importedDate"><xsl:with-param name="name" select="'Imported Late Start'"/><xsl:with-param name="value" select="msp:LateStart"/><xsl:with-param name="type" select="2"/></xsl:call-template>
        <xsl:call-template name="importedDate"><xsl:with-param name="name" select="'Imported Late Finish'"/><xsl:with-param name="value" select="msp:LateFinish"/><xsl:with-param name="type" select="3"/></xsl:call-template>
      </UserFieldValues>
      <WBS><xsl:value-of select="msp:WBS"/></WBS>
    </Task>
  </xsl:template>

  <!-- With only the resource costs imported: the task's remaining cost
       (when the file gives one) without its fixed cost, on "_MATERIALS" per
       sub-unit when it follows
       the duration, else on "_NONLABOR" as a whole. Summary tasks carry
       their children's costs again; the final checks take theirs away. -->
  <xsl:template name="remainingCost">
    <xsl:param name="remaining"/>
    <xsl:variable name="cost" select="sum(msp:RemainingCost[number(.) = number(.)]) - sum(msp:FixedCost[number(.) = number(.)])"/>
    <xsl:if test="$cost != 0 and msp:RemainingCost[number(.) = number(.)]">
      <xsl:choose>
        <xsl:when test="$g_strCostType = 'Fixed'">
          <ResourceAssignment Name="_NONLABOR">
            <Amount><xsl:call-template name="number"><xsl:with-param name="value" select="$cost"/></xsl:call-template></Amount>
            <Loading>3</Loading>
            <Name>_NONLABOR</Name>
          </ResourceAssignment>
        </xsl:when>
        <xsl:otherwise>
          <ResourceAssignment Name="_MATERIALS">
            <Amount>
              <xsl:call-template name="number">
                <xsl:with-param name="value" select="$cost div ($remaining + number($remaining = 0))"/>
              </xsl:call-template>
            </Amount>
            <Loading>2</Loading>
            <Name>_MATERIALS</Name>
          </ResourceAssignment>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!-- A cost function of a text field, such as Uniform(500;700), wins over
       the triangle of three cost fields, which must be in order and not all
       equal. -->
  <xsl:template name="costRisk">
    <xsl:variable name="uid" select="msp:UID"/>
    <xsl:variable name="function" select="normalize-space(key('attribute', concat($uid, '|', $g_nCstAlt))/msp:Value)"/>
    <xsl:variable name="low" select="number(key('attribute', concat($uid, '|', $g_nCstMin))/msp:Value)"/>
    <xsl:variable name="likely" select="number(key('attribute', concat($uid, '|', $g_nCstML))/msp:Value)"/>
    <xsl:variable name="high" select="number(key('attribute', concat($uid, '|', $g_nCstMax))/msp:Value)"/>
    <xsl:variable name="guid" select="concat('{00000000-0000-0000-0002-', format-number($uid, '000000000000'), '}')"/>
    <xsl:choose>
      <xsl:when test="$g_nCstAlt != '-1' and contains($function, '(')">
        <ResourceAssignment Name="{$costResource}">
          <Amount>0.000000</Amount>
          <Loading>3</Loading>
          <Name><xsl:value-of select="$costResource"/></Name>
          <RiskDistribution>
            <DistributionType><xsl:value-of select="normalize-space(substring-before($function, '('))"/></DistributionType>
            <GUID><xsl:value-of select="$guid"/></GUID>
            <Name><xsl:value-of select="$uid"/></Name>
            <RiskFunction><xsl:value-of select="$function"/></RiskFunction>
            <SubRes><xsl:value-of select="$costResource"/></SubRes>
            <Type>R</Type>
          </RiskDistribution>
        </ResourceAssignment>
      </xsl:when>
      <xsl:when test="$g_bCreateRiskCst = 'true' and $low &lt;= $likely and $likely &lt;= $high and $low &lt; $high">
        <ResourceAssignment Name="{$costResource}">
          <Amount><xsl:call-template name="number"><xsl:with-param name="value" select="$likely"/></xsl:call-template></Amount>
          <Loading>3</Loading>
          <Name><xsl:value-of select="$costResource"/></Name>
          <RiskDistribution>
            <DistributionType>Triangle</DistributionType>
            <GUID><xsl:value-of select="$guid"/></GUID>
            <Max><xsl:call-template name="number"><xsl:with-param name="value" select="$high"/></xsl:call-template></Max>
            <Min><xsl:call-template name="number"><xsl:with-param name="value" select="$low"/></xsl:call-template></Min>
            <MostLikely><xsl:call-template name="number"><xsl:with-param name="value" select="$likely"/></xsl:call-template></MostLikely>
            <Name><xsl:value-of select="$uid"/></Name>
            <RiskFunction><xsl:value-of select="concat('Triangle(', $low, ';', $likely, ';', $high, ')')"/></RiskFunction>
            <SubRes><xsl:value-of select="$costResource"/></SubRes>
            <Type>R</Type>
          </RiskDistribution>
        </ResourceAssignment>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="importedDate">
    <xsl:param name="name"/>
    <xsl:param name="value"/>
    <xsl:param name="type"/>
    <xsl:if test="string-length($value) &gt;= 16">
      <UserFieldValue>
        <Name><xsl:value-of select="$name"/></Name>
        <Type><xsl:value-of select="$type"/></Type>
        <Value><xsl:call-template name="dateTime"><xsl:with-param name="text" select="$value"/><xsl:with-param name="finish" select="$type = 3"/></xsl:call-template></Value>
      </UserFieldValue>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
