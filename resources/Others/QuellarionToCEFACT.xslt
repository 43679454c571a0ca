<?xml version="1.0" encoding="UTF-8"?>
<!-- The XML plan file (".plnx") as a UN/CEFACT project schedule document
     (UNCEFACTSchedule.xsd): the project, its calendars, resources, task
     user field definitions, and the tasks in outline order with their
     parent, dates, progress, predecessors, assignments and user field
     values. The tasks are walked from parent to child, never searched. -->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:qlp="urn:quellarion:plan"
                xmlns:sch="urn:quellarion:uncefact:schedule:1"
                exclude-result-prefixes="qlp">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <xsl:if test="not(qlp:Plan)">
      <xsl:message terminate="yes">The file is not an XML plan: its root element is '<xsl:value-of select="name(*)"/>'.</xsl:message>
    </xsl:if>
    <xsl:apply-templates select="qlp:Plan"/>
  </xsl:template>

  <!-- An element's text as a child of the same name, when there is one. -->
  <xsl:template name="copy-value">
    <xsl:param name="value"/>
    <xsl:param name="name"/>
    <xsl:if test="string($value) != ''">
      <xsl:element name="sch:{$name}"><xsl:value-of select="$value"/></xsl:element>
    </xsl:if>
  </xsl:template>

  <xsl:template match="qlp:Plan">
    <sch:ProjectSchedule SchemaVersion="1.0">
      <xsl:apply-templates select="PlanInformation"/>
      <sch:Calendars>
        <xsl:apply-templates select="Calendars/Calendar"/>
      </sch:Calendars>
      <sch:Resources>
        <xsl:apply-templates select="Resources/Resource"/>
      </sch:Resources>
      <sch:UserFieldDefinitions>
        <xsl:for-each select="Tasks/Configuration/UserFieldDefinitions/UserFieldDefinition">
          <sch:UserFieldDefinition ID="{@ID}" Type="{normalize-space(Type)}"><xsl:value-of select="Name"/></sch:UserFieldDefinition>
        </xsl:for-each>
      </sch:UserFieldDefinitions>
      <sch:Tasks>
        <xsl:apply-templates select="Tasks/Task"/>
      </sch:Tasks>
    </sch:ProjectSchedule>
  </xsl:template>

  <xsl:template match="PlanInformation">
    <sch:Project>
      <sch:Title><xsl:value-of select="Title"/></sch:Title>
      <sch:SubTitle1><xsl:value-of select="SubTitle1"/></sch:SubTitle1>
      <sch:SubTitle2><xsl:value-of select="SubTitle2"/></sch:SubTitle2>
      <sch:Company><xsl:value-of select="Company"/></sch:Company>
      <sch:Manager><xsl:value-of select="Manager"/></sch:Manager>
      <sch:Planner><xsl:value-of select="Planner"/></sch:Planner>
      <sch:Notes><xsl:value-of select="Notes"/></sch:Notes>
      <xsl:call-template name="copy-value"><xsl:with-param name="name" select="'StartDate'"/><xsl:with-param name="value" select="StartDate"/></xsl:call-template>
      <xsl:call-template name="copy-value"><xsl:with-param name="name" select="'StatusDate'"/><xsl:with-param name="value" select="TimeNow"/></xsl:call-template>
      <sch:DefaultStartTime><xsl:value-of select="DefaultStartTime"/></sch:DefaultStartTime>
      <sch:HoursPerDay><xsl:value-of select="HoursPerDay"/></sch:HoursPerDay>
      <sch:DaysPerWeek><xsl:value-of select="DaysPerWeek"/></sch:DaysPerWeek>
      <sch:DurationUnitMinutes><xsl:value-of select="MinutesPerSubUnit"/></sch:DurationUnitMinutes>
      <sch:DurationUnitsPerDay><xsl:value-of select="SubUnitsPerDay"/></sch:DurationUnitsPerDay>
      <sch:WeekStartDay><xsl:value-of select="WeekStartDay"/></sch:WeekStartDay>
    </sch:Project>
  </xsl:template>

  <xsl:template match="Calendar">
    <sch:Calendar ID="{Name}">
      <sch:HoursPerDay><xsl:value-of select="HoursPerDay"/></sch:HoursPerDay>
      <sch:DaysPerWeek><xsl:value-of select="DaysPerWeek"/></sch:DaysPerWeek>
      <sch:WorkingWeek>
        <xsl:for-each select="Data/Template/*">
          <sch:Day Name="{local-name()}">
            <xsl:for-each select="StartAndFinishTime">
              <sch:WorkPeriod Start="{StartTime}" Finish="{FinishTime}"/>
            </xsl:for-each>
          </sch:Day>
        </xsl:for-each>
      </sch:WorkingWeek>
      <sch:Exceptions>
        <xsl:for-each select="Data/Exceptions/Exception">
          <sch:Exception Name="{Name}" Start="{StartDate}" Finish="{FinishDate}">
            <sch:Type><xsl:value-of select="normalize-space(Type)"/></sch:Type>
            <sch:Period><xsl:value-of select="normalize-space(Period)"/></sch:Period>
            <sch:MonthName><xsl:value-of select="normalize-space(MonthName)"/></sch:MonthName>
            <sch:MonthDay><xsl:value-of select="normalize-space(MonthDay)"/></sch:MonthDay>
            <sch:MonthWeekDay><xsl:value-of select="normalize-space(MonthWeekDay)"/></sch:MonthWeekDay>
            <sch:MonthPosition><xsl:value-of select="normalize-space(MonthPosition)"/></sch:MonthPosition>
            <sch:Week><xsl:value-of select="normalize-space(Week)"/></sch:Week>
            <sch:WorkTime><xsl:value-of select="normalize-space(WorkTime)"/></sch:WorkTime>
          </sch:Exception>
        </xsl:for-each>
      </sch:Exceptions>
    </sch:Calendar>
  </xsl:template>

  <xsl:template match="Resource">
    <sch:Resource ID="{Name}" System="{IsSystemResource = 'true'}" SystemType="{IsSystemType = 'true'}"
                  SystemAssignable="{IsSystemAssignable = 'true'}">
      <sch:Description><xsl:value-of select="Description"/></sch:Description>
      <sch:Calendar><xsl:value-of select="CalendarName"/></sch:Calendar>
      <sch:UnitCost><xsl:value-of select="Cost"/></sch:UnitCost>
      <sch:UnitOfMeasure><xsl:value-of select="UnitOfMeasure"/></sch:UnitOfMeasure>
      <sch:DefaultLoading><xsl:value-of select="normalize-space(DefaultLoading)"/></sch:DefaultLoading>
      <sch:Levelled><xsl:value-of select="Level"/></sch:Levelled>
      <sch:Supply Type="{normalize-space(SupplyType)}" Amount="{SupplyAmount}"/>
      <xsl:for-each select="SubResources/SubResource">
        <sch:SubResource ResourceID="{ResourceName}" Amount="{Amount}" AmountType="{normalize-space(AmountType)}"/>
      </xsl:for-each>
    </sch:Resource>
  </xsl:template>

  <!-- A task's fields come as the plan file has them, each child handled
       by its own template in one pass over the task (the schedule's task
       takes its fields in any order). -->
  <xsl:template match="Task">
    <sch:Task ID="{@ID}">
      <xsl:if test="parent::Task">
        <xsl:attribute name="ParentID"><xsl:value-of select="../@ID"/></xsl:attribute>
      </xsl:if>
      <xsl:apply-templates select="*" mode="task-field"/>
    </sch:Task>
    <!-- The children follow their summary: the list stays in outline order. -->
    <xsl:apply-templates select="Task"/>
  </xsl:template>

  <xsl:template match="*" mode="task-field"/>
  <xsl:template match="Description" mode="task-field"><sch:Name><xsl:value-of select="."/></sch:Name></xsl:template>
  <xsl:template match="CalendarName" mode="task-field"><sch:Calendar><xsl:value-of select="."/></sch:Calendar></xsl:template>
  <xsl:template match="OriginalDuration | RemainingDuration | PercentComplete | WBS" mode="task-field">
    <xsl:element name="sch:{local-name()}"><xsl:value-of select="."/></xsl:element>
  </xsl:template>
  <xsl:template match="TaskType" mode="task-field"><sch:TaskType><xsl:value-of select="normalize-space(.)"/></sch:TaskType></xsl:template>
  <xsl:template match="Constraint" mode="task-field">
    <xsl:variable name="type" select="normalize-space(Type)"/>
    <xsl:if test="$type != '' and $type != '0'">
      <sch:Constraint Type="{$type}">
        <xsl:if test="Date != ''">
          <xsl:attribute name="Date"><xsl:value-of select="Date"/></xsl:attribute>
        </xsl:if>
      </sch:Constraint>
    </xsl:if>
  </xsl:template>
  <xsl:template match="Dates" mode="task-field">
    <xsl:for-each select="*[self::ActualFinish or self::ActualStart or self::EarlyFinish or self::EarlyStart or self::LateFinish or self::LateStart][. != '']">
      <xsl:element name="sch:{local-name()}"><xsl:value-of select="."/></xsl:element>
    </xsl:for-each>
  </xsl:template>
  <xsl:template match="PredecessorLinks" mode="task-field">
    <xsl:if test="PredecessorLink">
      <sch:Predecessors><xsl:apply-templates select="PredecessorLink"/></sch:Predecessors>
    </xsl:if>
  </xsl:template>
  <xsl:template match="ResourceAssignments" mode="task-field">
    <xsl:if test="ResourceAssignment">
      <sch:Assignments>
        <xsl:for-each select="ResourceAssignment">
          <sch:Assignment ResourceID="{Name}" Amount="{Amount}" Budget="{Budget}" Actual="{Actual}"
                          Remaining="{Remaining}" Loading="{normalize-space(Loading)}"/>
        </xsl:for-each>
      </sch:Assignments>
    </xsl:if>
  </xsl:template>
  <xsl:template match="UserFieldValues" mode="task-field">
    <xsl:if test="UserFieldValue">
      <sch:UserFieldValues>
        <xsl:for-each select="UserFieldValue">
          <sch:UserFieldValue DefinitionID="{@ID}" Name="{Name}" Type="{normalize-space(Type)}"><xsl:value-of select="Value"/></sch:UserFieldValue>
        </xsl:for-each>
      </sch:UserFieldValues>
    </xsl:if>
  </xsl:template>


  <xsl:template match="PredecessorLink">
    <xsl:variable name="kind" select="normalize-space(LinkType)"/>
    <sch:Predecessor TaskID="{LinkedFrom}">
      <xsl:attribute name="Type">
        <xsl:choose>
          <xsl:when test="$kind = '0'">SS</xsl:when>
          <xsl:when test="$kind = '1'">SF</xsl:when>
          <xsl:when test="$kind = '3'">FF</xsl:when>
          <xsl:otherwise>FS</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:attribute name="Lag"><xsl:value-of select="concat(Lag, substring('0', 1 + string-length(Lag)))"/></xsl:attribute>
      <xsl:if test="normalize-space(LagType) = '1'">
        <xsl:attribute name="LagPercent"><xsl:value-of select="LagPercent"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="string(Calendar) != '' and string(Calendar) != '0'">
        <xsl:attribute name="LagCalendar"><xsl:value-of select="Calendar"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="normalize-space(LinkCategory) != '' and normalize-space(LinkCategory) != '0'">
        <xsl:attribute name="Category"><xsl:value-of select="normalize-space(LinkCategory)"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="Ignore = 'true'">
        <xsl:attribute name="Ignored">true</xsl:attribute>
      </xsl:if>
    </sch:Predecessor>
  </xsl:template>
</xsl:stylesheet>
