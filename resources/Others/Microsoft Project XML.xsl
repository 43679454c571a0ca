<?xml version="1.0" encoding="UTF-8"?>
<!--
  Writes an XML plan file as a Microsoft Project XML file (save version 12):
  the calendars with their week days and non-working days, the tasks in
  their outline with durations, dates, constraints, progress and logic
  links, the resources and assignments. The plan's task ID goes in Text1,
  and a triangle duration risk in Duration1 to Duration3 (minimum, most
  likely, maximum), the fields the default import mappings read back.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:qlp="urn:quellarion:plan"
    xmlns:lx="http://xmlsoft.org/XSLT/namespace"
    xmlns="http://schemas.microsoft.com/project"
    exclude-result-prefixes="qlp lx">

  <xsl:output method="xml" encoding="UTF-8" indent="no" standalone="yes"/>

  <!-- Custom field constants of Text1 and Duration1 to Duration3. -->
  <xsl:variable name="textOneField" select="'188743731'"/>
  <xsl:variable name="durationOneField" select="'188743783'"/>
  <xsl:variable name="durationTwoField" select="'188743784'"/>
  <xsl:variable name="durationThreeField" select="'188743785'"/>

  <xsl:variable name="info" select="/qlp:Plan/PlanInformation"/>
  <xsl:variable name="minutesPerUnit"
      select="sum($info/MinutesPerSubUnit[number(.) &gt; 0]) + 480 * number(not($info/MinutesPerSubUnit[number(.) &gt; 0]))"/>
  <xsl:variable name="minutesPerDay"
      select="round(sum($info/HoursPerDay[number(.) &gt; 0]) * 60) + 480 * number(not($info/HoursPerDay[number(.) &gt; 0]))"/>

  <xsl:key name="taskUid" match="uid" use="@id"/>
  <xsl:key name="resourceUid" match="resourceUid" use="@name"/>

  <!-- Microsoft Project UIDs: tasks numbered from 1 in file order, resources
       in table order; looked up by plan ID and resource name. -->
  <xsl:variable name="uidTree">
    <xsl:for-each select="/qlp:Plan/Tasks//Task">
      <uid xmlns="" id="{@ID}" uid="{position()}"/>
    </xsl:for-each>
    <xsl:for-each select="/qlp:Plan/Resources/Resource[IsSystemResource != 'true']">
      <resourceUid xmlns="" name="{Name}" uid="{position()}"/>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="uids" select="lx:node-set($uidTree)"/>

  <xsl:template match="/">
    <xsl:apply-templates select="qlp:Plan"/>
  </xsl:template>

  <xsl:template match="qlp:Plan">
    <Project>
      <SaveVersion>12</SaveVersion>
      <Name><xsl:value-of select="$info/Title"/>.xml</Name>
      <Title><xsl:value-of select="$info/Title"/></Title>
      <xsl:if test="string-length($info/StartDate) &gt;= 16">
        <StartDate><xsl:value-of select="$info/StartDate"/></StartDate>
      </xsl:if>
      <xsl:if test="string-length($info/TimeNow) &gt;= 16">
        <StatusDate><xsl:value-of select="$info/TimeNow"/></StatusDate>
      </xsl:if>
      <MinutesPerDay><xsl:value-of select="$minutesPerDay"/></MinutesPerDay>
      <MinutesPerWeek><xsl:value-of select="$minutesPerDay * 5"/></MinutesPerWeek>
      <CalendarUID>1</CalendarUID>
      <Calendars>
        <xsl:apply-templates select="Calendars/Calendar"/>
      </Calendars>
      <Tasks>
        <xsl:apply-templates select="Tasks/Task">
          <xsl:with-param name="prefix" select="''"/>
          <xsl:with-param name="level" select="1"/>
        </xsl:apply-templates>
      </Tasks>
      <Resources>
        <xsl:for-each select="Resources/Resource[IsSystemResource != 'true']">
          <Resource>
            <UID><xsl:value-of select="position()"/></UID>
            <ID><xsl:value-of select="position()"/></ID>
            <Name><xsl:value-of select="Name"/></Name>
            <Type>1</Type>
            <xsl:if test="Description != ''"><Initials><xsl:value-of select="Description"/></Initials></xsl:if>
            <MaxUnits>
              <xsl:choose>
                <xsl:when test="number(SupplyAmount) &gt; 0"><xsl:value-of select="number(SupplyAmount)"/></xsl:when>
                <xsl:otherwise>1</xsl:otherwise>
              </xsl:choose>
            </MaxUnits>
            <StandardRate><xsl:value-of select="number(concat('0', Cost))"/></StandardRate>
          </Resource>
        </xsl:for-each>
      </Resources>
      <Assignments>
        <xsl:for-each select="Tasks//Task[TaskType != 1]/ResourceAssignments/ResourceAssignment">
          <xsl:variable name="resource">
            <xsl:call-template name="resourceUidOf"><xsl:with-param name="name" select="Name"/></xsl:call-template>
          </xsl:variable>
          <xsl:if test="$resource != ''">
            <Assignment>
              <UID><xsl:value-of select="position()"/></UID>
              <TaskUID><xsl:call-template name="taskUidOf"><xsl:with-param name="id" select="../../@ID"/></xsl:call-template></TaskUID>
              <ResourceUID><xsl:value-of select="$resource"/></ResourceUID>
              <Units><xsl:value-of select="number(concat('0', Amount))"/></Units>
            </Assignment>
          </xsl:if>
        </xsl:for-each>
      </Assignments>
    </Project>
  </xsl:template>

  <xsl:template name="taskUidOf">
    <xsl:param name="id"/>
    <xsl:for-each select="$uids">
      <xsl:value-of select="key('taskUid', $id)[1]/@uid"/>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="resourceUidOf">
    <xsl:param name="name"/>
    <xsl:for-each select="$uids">
      <xsl:value-of select="key('resourceUid', $name)[1]/@uid"/>
    </xsl:for-each>
  </xsl:template>

  <!-- Sub-units as a Project duration: hours and minutes of working time. -->
  <xsl:template name="duration">
    <xsl:param name="units"/>
    <xsl:variable name="minutes" select="round(number($units) * $minutesPerUnit)"/>
    <xsl:choose>
      <xsl:when test="$minutes != $minutes">PT0H0M0S</xsl:when>
      <xsl:otherwise><xsl:value-of select="concat('PT', floor($minutes div 60), 'H', $minutes mod 60, 'M0S')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="Calendar">
    <Calendar>
      <UID><xsl:value-of select="position()"/></UID>
      <Name><xsl:value-of select="Name"/></Name>
      <IsBaseCalendar>1</IsBaseCalendar>
      <BaseCalendarUID>-1</BaseCalendarUID>
      <WeekDays>
        <xsl:variable name="template" select="Data/Template"/>
        <xsl:call-template name="weekDay"><xsl:with-param name="type" select="1"/><xsl:with-param name="day" select="$template/Sunday"/></xsl:call-template>
        <xsl:call-template name="weekDay"><xsl:with-param name="type" select="2"/><xsl:with-param name="day" select="$template/Monday"/></xsl:call-template>
        <xsl:call-template name="weekDay"><xsl:with-param name="type" select="3"/><xsl:with-param name="day" select="$template/Tuesday"/></xsl:call-template>
        <xsl:call-template name="weekDay"><xsl:with-param name="type" select="4"/><xsl:with-param name="day" select="$template/Wednesday"/></xsl:call-template>
        <xsl:call-template name="weekDay"><xsl:with-param name="type" select="5"/><xsl:with-param name="day" select="$template/Thursday"/></xsl:call-template>
        <xsl:call-template name="weekDay"><xsl:with-param name="type" select="6"/><xsl:with-param name="day" select="$template/Friday"/></xsl:call-template>
        <xsl:call-template name="weekDay"><xsl:with-param name="type" select="7"/><xsl:with-param name="day" select="$template/Saturday"/></xsl:call-template>
        <!-- Non-working days of the calendar as exceptions. -->
        <xsl:for-each select="Data/Exceptions/Exception[normalize-space(WorkTime) != '1' and string-length(StartDate) &gt;= 10]">
          <WeekDay>
            <DayType>0</DayType>
            <DayWorking>0</DayWorking>
            <TimePeriod>
              <FromDate><xsl:value-of select="concat(substring(StartDate, 1, 10), 'T00:00:00')"/></FromDate>
              <ToDate>
                <xsl:choose>
                  <xsl:when test="string-length(FinishDate) &gt;= 10"><xsl:value-of select="concat(substring(FinishDate, 1, 10), 'T23:59:00')"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="concat(substring(StartDate, 1, 10), 'T23:59:00')"/></xsl:otherwise>
                </xsl:choose>
              </ToDate>
            </TimePeriod>
          </WeekDay>
        </xsl:for-each>
      </WeekDays>
    </Calendar>
  </xsl:template>

  <xsl:template name="weekDay">
    <xsl:param name="type"/>
    <xsl:param name="day"/>
    <WeekDay>
      <DayType><xsl:value-of select="$type"/></DayType>
      <xsl:choose>
        <xsl:when test="$day/StartAndFinishTime">
          <DayWorking>1</DayWorking>
          <WorkingTimes>
            <xsl:for-each select="$day/StartAndFinishTime">
              <WorkingTime>
                <FromTime><xsl:value-of select="StartTime"/></FromTime>
                <ToTime><xsl:value-of select="FinishTime"/></ToTime>
              </WorkingTime>
            </xsl:for-each>
          </WorkingTimes>
        </xsl:when>
        <xsl:otherwise><DayWorking>0</DayWorking></xsl:otherwise>
      </xsl:choose>
    </WeekDay>
  </xsl:template>

  <xsl:template match="Task">
    <xsl:param name="prefix"/>
    <xsl:param name="level"/>
    <xsl:variable name="outline" select="concat($prefix, position())"/>
    <xsl:variable name="id" select="@ID"/>
    <xsl:variable name="uid">
      <xsl:for-each select="$uids"><xsl:value-of select="key('taskUid', $id)[1]/@uid"/></xsl:for-each>
    </xsl:variable>
    <xsl:variable name="type" select="normalize-space(TaskType)"/>
    <xsl:variable name="constraint" select="normalize-space(Constraint/Type)"/>
    <xsl:variable name="dates" select="Dates"/>
    <Task>
      <UID><xsl:value-of select="$uid"/></UID>
      <ID><xsl:value-of select="$uid"/></ID>
      <Name><xsl:value-of select="Description"/></Name>
      <OutlineNumber><xsl:value-of select="$outline"/></OutlineNumber>
      <OutlineLevel><xsl:value-of select="$level"/></OutlineLevel>
      <xsl:choose>
        <xsl:when test="string-length($dates/ActualStart) &gt;= 16"><Start><xsl:value-of select="$dates/ActualStart"/></Start></xsl:when>
        <xsl:when test="string-length($dates/EarlyStart) &gt;= 16"><Start><xsl:value-of select="$dates/EarlyStart"/></Start></xsl:when>
      </xsl:choose>
      <xsl:choose>
        <xsl:when test="string-length($dates/ActualFinish) &gt;= 16"><Finish><xsl:value-of select="$dates/ActualFinish"/></Finish></xsl:when>
        <xsl:when test="string-length($dates/EarlyFinish) &gt;= 16"><Finish><xsl:value-of select="$dates/EarlyFinish"/></Finish></xsl:when>
      </xsl:choose>
      <Duration><xsl:call-template name="duration"><xsl:with-param name="units" select="OriginalDuration"/></xsl:call-template></Duration>
      <DurationFormat>7</DurationFormat>
      <Milestone><xsl:value-of select="number($type = '2' or $type = '5' or $type = '6')"/></Milestone>
      <Summary><xsl:value-of select="number($type = '1')"/></Summary>
      <PercentComplete><xsl:value-of select="round(number(concat('0', PercentComplete)))"/></PercentComplete>
      <xsl:if test="string-length($dates/ActualStart) &gt;= 16"><ActualStart><xsl:value-of select="$dates/ActualStart"/></ActualStart></xsl:if>
      <xsl:if test="string-length($dates/ActualFinish) &gt;= 16"><ActualFinish><xsl:value-of select="$dates/ActualFinish"/></ActualFinish></xsl:if>
      <xsl:if test="$type != '1'">
        <RemainingDuration><xsl:call-template name="duration"><xsl:with-param name="units" select="RemainingDuration"/></xsl:call-template></RemainingDuration>
      </xsl:if>
      <!-- Plan constraint codes 0 to 9 in Project's numbering, one digit each. -->
      <ConstraintType>
        <xsl:choose>
          <xsl:when test="string-length($constraint) = 1 and contains('0123456789', $constraint)">
            <xsl:value-of select="translate($constraint, '0123456789', '0254237631')"/>
          </xsl:when>
          <xsl:otherwise>0</xsl:otherwise>
        </xsl:choose>
      </ConstraintType>
      <!-- Few calendars: looked up by name rather than through a key, which
           would index every node of the plan. -->
      <xsl:variable name="calendar" select="/qlp:Plan/Calendars/Calendar[Name = current()/CalendarName][1]"/>
      <xsl:choose>
        <xsl:when test="$calendar">
          <CalendarUID><xsl:value-of select="count($calendar/preceding-sibling::Calendar) + 1"/></CalendarUID>
        </xsl:when>
        <xsl:otherwise><CalendarUID>-1</CalendarUID></xsl:otherwise>
      </xsl:choose>
      <xsl:if test="$constraint != '' and $constraint != '0' and $constraint != '9' and string-length(Constraint/Date) &gt;= 16">
        <ConstraintDate><xsl:value-of select="Constraint/Date"/></ConstraintDate>
      </xsl:if>
      <xsl:for-each select="PredecessorLinks/PredecessorLink">
        <xsl:variable name="fromId" select="LinkedFrom"/>
        <xsl:variable name="kind" select="normalize-space(LinkType)"/>
        <xsl:variable name="lag" select="string(Lag)"/>
        <xsl:for-each select="$uids">
          <xsl:variable name="from" select="key('taskUid', $fromId)[1]/@uid"/>
          <xsl:if test="string($from) != ''">
            <PredecessorLink>
              <PredecessorUID><xsl:value-of select="$from"/></PredecessorUID>
              <!-- Plan link kinds 0 to 3 (SS, SF, FS, FF) are Project's types 3 to 0. -->
              <Type>
                <xsl:choose>
                  <xsl:when test="string-length($kind) = 1 and contains('0123', $kind)"><xsl:value-of select="translate($kind, '0123', '3210')"/></xsl:when>
                  <xsl:otherwise>1</xsl:otherwise>
                </xsl:choose>
              </Type>
              <LinkLag><xsl:value-of select="round(number(concat('0', translate($lag, '-', ''))) * $minutesPerUnit * 10) * (1 - 2 * number(starts-with(normalize-space($lag), '-')))"/></LinkLag>
              <LagFormat>7</LagFormat>
            </PredecessorLink>
          </xsl:if>
        </xsl:for-each>
      </xsl:for-each>
      <ExtendedAttribute>
        <FieldID><xsl:value-of select="$textOneField"/></FieldID>
        <Value><xsl:value-of select="@ID"/></Value>
      </ExtendedAttribute>
      <xsl:variable name="risk" select="RiskRemainingDuration/RiskDistribution[normalize-space(DistributionType) = 'Triangle']"/>
      <xsl:if test="$risk">
        <ExtendedAttribute>
          <FieldID><xsl:value-of select="$durationOneField"/></FieldID>
          <Value><xsl:call-template name="duration"><xsl:with-param name="units" select="$risk/Min"/></xsl:call-template></Value>
        </ExtendedAttribute>
        <ExtendedAttribute>
          <FieldID><xsl:value-of select="$durationTwoField"/></FieldID>
          <Value><xsl:call-template name="duration"><xsl:with-param name="units" select="$risk/MostLikely"/></xsl:call-template></Value>
        </ExtendedAttribute>
        <ExtendedAttribute>
          <FieldID><xsl:value-of select="$durationThreeField"/></FieldID>
          <Value><xsl:call-template name="duration"><xsl:with-param name="units" select="$risk/Max"/></xsl:call-template></Value>
        </ExtendedAttribute>
      </xsl:if>
    </Task>
    <xsl:apply-templates select="Task">
      <xsl:with-param name="prefix" select="concat($outline, '.')"/>
      <xsl:with-param name="level" select="$level + 1"/>
    </xsl:apply-templates>
  </xsl:template>
</xsl:stylesheet>
