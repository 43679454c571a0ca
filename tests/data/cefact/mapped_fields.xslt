<?xml version="1.0" encoding="UTF-8"?>
<!-- For the UN/CEFACT exchange's round-trip tests: the fields of an XML
     plan file that the exchange carries, one line each, so that two plans
     compare as texts. "schedule" = 'Y' adds the scheduled dates. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:qlp="urn:quellarion:plan">
  <xsl:output method="text" encoding="UTF-8"/>
  <xsl:param name="schedule" select="'Y'"/>
  <xsl:variable name="nl" select="'&#10;'"/>

  <xsl:template match="/">
    <xsl:for-each select="qlp:Plan/PlanInformation">
      <xsl:value-of select="concat('plan ', Title, ' | ', Company, ' | ', StartDate, ' | ', TimeNow, ' | ', HoursPerDay, ' ', DaysPerWeek, ' ', MinutesPerSubUnit, $nl)"/>
    </xsl:for-each>
    <xsl:for-each select="qlp:Plan/Calendars/Calendar">
      <xsl:value-of select="concat('calendar ', Name, ' ', HoursPerDay, ' ', DaysPerWeek, $nl)"/>
      <xsl:for-each select="Data/Template/*">
        <xsl:value-of select="concat('  ', local-name(), ':')"/>
        <xsl:for-each select="StartAndFinishTime"><xsl:value-of select="concat(' ', StartTime, '-', FinishTime)"/></xsl:for-each>
        <xsl:value-of select="$nl"/>
      </xsl:for-each>
      <xsl:for-each select="Data/Exceptions/Exception">
        <xsl:value-of select="concat('  exception ', Name, ' ', StartDate, ' ', FinishDate, ' ', normalize-space(Type), ' ', normalize-space(Period), ' ', normalize-space(Week), ' ', normalize-space(WorkTime), $nl)"/>
      </xsl:for-each>
    </xsl:for-each>
    <xsl:for-each select="qlp:Plan/Resources/Resource[not(IsSystemResource = 'true')]">
      <xsl:value-of select="concat('resource ', Name, ' | ', Description, ' | ', Cost, ' | ', CalendarName, ' | ', UnitOfMeasure, $nl)"/>
    </xsl:for-each>
    <xsl:for-each select="qlp:Plan/Tasks//Task">
      <xsl:value-of select="concat('task ', ID, ' | ', Description, ' | in ', ../ID, ' | wbs ', WBS, ' | ', CalendarName, ' | ', OriginalDuration, ' ', RemainingDuration, ' ', PercentComplete, ' | constraint ', normalize-space(Constraint/Type), ' ', Constraint/Date, ' | actual ', Dates/ActualStart, ' ', Dates/ActualFinish)"/>
      <xsl:if test="$schedule = 'Y'">
        <xsl:value-of select="concat(' | ', Dates/EarlyStart, ' ', Dates/EarlyFinish, ' ', Dates/LateStart, ' ', Dates/LateFinish)"/>
      </xsl:if>
      <xsl:value-of select="$nl"/>
      <xsl:for-each select="PredecessorLinks/PredecessorLink">
        <xsl:value-of select="concat('  link ', LinkedFrom, ' ', normalize-space(LinkType), ' lag ', Lag, ' ', normalize-space(LagType), ' ', LagPercent, $nl)"/>
      </xsl:for-each>
      <xsl:for-each select="ResourceAssignments/ResourceAssignment">
        <xsl:value-of select="concat('  assignment ', Name, ' ', Amount, $nl)"/>
      </xsl:for-each>
      <xsl:for-each select="UserFieldValues/UserFieldValue">
        <xsl:value-of select="concat('  field ', Name, ' = ', Value, $nl)"/>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
