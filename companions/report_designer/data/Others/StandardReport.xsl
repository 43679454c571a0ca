<?xml version="1.0" encoding="UTF-8"?>
<!-- The standard risk register report of the report designer: one table per
     risk of the refined register, in register order, with the sections the
     definition ticks. Parameters: the appearance (LOGO_DIR, TITLE_*, TABLE_HEADER_*,
     TABLE_BODY_*, the four colours), m_bPageBreaks (each risk on a new page),
     m_nPlanDecPlaces, m_strReportTitle, m_bIndepthRiskInfo, m_bAssessmentInfo,
     m_bMitActions, m_bImpacts ("1" or "0") and the filter summary $m_Filters.
     Within the rich-text subset the report browser shows; what must not print
     carries class "noprint". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no"/>
  <xsl:param name="LOGO_DIR" select="''"/>
  <xsl:param name="TITLE_FONT" select="'Arial'"/>
  <xsl:param name="TITLE_SIZE" select="'18'"/>
  <xsl:param name="TITLE_STYLE" select="'bold'"/>
  <xsl:param name="TABLE_HEADER_FONT" select="'Arial'"/>
  <xsl:param name="TABLE_HEADER_SIZE" select="'12'"/>
  <xsl:param name="TABLE_HEADER_STYLE" select="'bold'"/>
  <xsl:param name="TABLE_BODY_FONT" select="'Arial'"/>
  <xsl:param name="TABLE_BODY_SIZE" select="'12'"/>
  <xsl:param name="TABLE_BODY_STYLE" select="'regular'"/>
  <xsl:param name="BACKGROUND_COLOUR" select="'#FFFFFF'"/>
  <xsl:param name="TITLE_BAR_COLOUR" select="'#ECF3F6'"/>
  <xsl:param name="TABLE_BODY_COLOUR" select="'#FFFFDC'"/>
  <xsl:param name="BORDER_COLOUR" select="'#CCCCCC'"/>
  <xsl:param name="m_bPageBreaks" select="'0'"/>
  <xsl:param name="m_nPlanDecPlaces" select="'0'"/>
  <xsl:param name="m_strReportTitle" select="''"/>
  <xsl:param name="m_strOthersDir" select="''"/>
  <xsl:param name="m_bIndepthRiskInfo" select="'1'"/>
  <xsl:param name="m_bAssessmentInfo" select="'1'"/>
  <xsl:param name="m_bMitActions" select="'1'"/>
  <xsl:param name="m_bImpacts" select="'1'"/>
  <xsl:param name="m_Filters" select="/.."/>
  <xsl:param name="m_TableConfig" select="/.."/>

  <xsl:variable name="register" select="/*/RiskRegister"/>
  <!-- A qualitative level by its type and position. -->
  <xsl:key name="level" match="PID/LevelTypes/LevelType/Levels/Level" use="concat(../../@Name, '|', @Position)"/>

  <xsl:template name="font-style">
    <xsl:param name="font"/>
    <xsl:param name="size"/>
    <xsl:param name="style"/>
    <xsl:text>font-family: '</xsl:text><xsl:value-of select="$font"/><xsl:text>'; font-size: </xsl:text>
    <xsl:value-of select="$size"/><xsl:text>pt; font-weight: </xsl:text>
    <xsl:choose><xsl:when test="contains($style, 'bold')">bold</xsl:when><xsl:otherwise>normal</xsl:otherwise></xsl:choose>
    <xsl:text>; font-style: </xsl:text>
    <xsl:choose><xsl:when test="contains($style, 'italic')">italic</xsl:when><xsl:otherwise>normal</xsl:otherwise></xsl:choose>
    <xsl:text>;</xsl:text>
  </xsl:template>

  <xsl:variable name="header-style">
    <xsl:call-template name="font-style">
      <xsl:with-param name="font" select="$TABLE_HEADER_FONT"/><xsl:with-param name="size" select="$TABLE_HEADER_SIZE"/>
      <xsl:with-param name="style" select="$TABLE_HEADER_STYLE"/>
    </xsl:call-template>
    <xsl:text> background-color: </xsl:text><xsl:value-of select="$TITLE_BAR_COLOUR"/><xsl:text>;</xsl:text>
  </xsl:variable>
  <xsl:variable name="body-style">
    <xsl:call-template name="font-style">
      <xsl:with-param name="font" select="$TABLE_BODY_FONT"/><xsl:with-param name="size" select="$TABLE_BODY_SIZE"/>
      <xsl:with-param name="style" select="$TABLE_BODY_STYLE"/>
    </xsl:call-template>
    <xsl:text> background-color: </xsl:text><xsl:value-of select="$TABLE_BODY_COLOUR"/><xsl:text>;</xsl:text>
  </xsl:variable>
  <xsl:variable name="number-pattern">
    <xsl:text>#,##0</xsl:text>
    <xsl:if test="number($m_nPlanDecPlaces) &gt; 0">
      <xsl:value-of select="concat('.', substring('000000000', 1, number($m_nPlanDecPlaces)))"/>
    </xsl:if>
  </xsl:variable>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title><xsl:value-of select="$m_strReportTitle"/></title>
        <style type="text/css">
          <xsl:value-of select="concat('td.h { ', $header-style, ' } td.b { ', $body-style, ' }')"/>
        </style>
        <script type="text/javascript">
          function NiceBeforePrint() { var all = document.getElementsByTagName('*');
            for (var i = 0; i &lt; all.length; i++) if (all[i].className == 'noprint') all[i].style.display = 'none'; }
          function NiceAfterPrint() { var all = document.getElementsByTagName('*');
            for (var i = 0; i &lt; all.length; i++) if (all[i].className == 'noprint') all[i].style.display = ''; }
        </script>
      </head>
      <body bgcolor="{$BACKGROUND_COLOUR}" style="background-color: {$BACKGROUND_COLOUR};">
        <table width="100%" cellpadding="4" cellspacing="0">
          <tr>
            <td>
              <span>
                <xsl:attribute name="style">
                  <xsl:call-template name="font-style">
                    <xsl:with-param name="font" select="$TITLE_FONT"/><xsl:with-param name="size" select="$TITLE_SIZE"/>
                    <xsl:with-param name="style" select="$TITLE_STYLE"/>
                  </xsl:call-template>
                </xsl:attribute>
                <xsl:value-of select="$m_strReportTitle"/>
              </span>
            </td>
            <td align="right"><xsl:if test="$LOGO_DIR != ''"><img id="Logo" src="{$LOGO_DIR}" alt=""/></xsl:if></td>
          </tr>
        </table>
        <xsl:call-template name="summary"/>
        <xsl:if test="not($register/Risks/Risk)">
          <p id="NoRisks">No risk of the register passes the report's filters.</p>
        </xsl:if>
        <xsl:apply-templates select="$register/Risks/Risk"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="summary">
    <xsl:if test="$m_Filters/Filters/Filter">
      <table id="Summary" class="noprint" border="1" cellpadding="3" cellspacing="0"
          style="border-color: {$BORDER_COLOUR}; border-collapse: collapse; margin-bottom: 12px;">
        <xsl:for-each select="$m_Filters/Filters/Filter">
          <tr>
            <xsl:choose>
              <xsl:when test="@style = 'normal'">
                <td colspan="2" class="h"><xsl:value-of select="Name"/></td>
              </xsl:when>
              <xsl:otherwise>
                <td class="b"><xsl:value-of select="Name"/></td>
                <td class="b"><xsl:value-of select="Value"/></td>
              </xsl:otherwise>
            </xsl:choose>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <!-- A label row is "<tr><td width="30%" class="h">label</td><td colspan="5"
       class="b">value</td></tr>" and a section heading "<tr><td colspan="6"
       class="h"><b>text</b></td></tr>", and a qualitative level shows its
       full name (key "level") or else its position; all are written out
       where they stand: a called template per row or level was a good part
       of a large register's transform. -->
  <xsl:template match="Risk">
    <table class="risk" id="Risk-{ID}" width="100%" border="1" cellpadding="3" cellspacing="0"
        style="border-color: {$BORDER_COLOUR}; border-collapse: collapse; margin-bottom: 14px;">
      <xsl:if test="$m_bPageBreaks = '1'">
        <xsl:attribute name="style">page-break-before: always; border-color: <xsl:value-of select="$BORDER_COLOUR"/>; border-collapse: collapse; margin-bottom: 14px;</xsl:attribute>
      </xsl:if>
      <tr>
        <td width="30%" class="h"><xsl:value-of select="ID"/></td>
        <td colspan="5" class="h"><xsl:value-of select="Title"/></td>
      </tr>
      <tr><td width="30%" class="h">Status</td><td colspan="5" class="b"><xsl:value-of select="Status"/></td></tr>
      <tr><td width="30%" class="h">Type</td><td colspan="5" class="b"><xsl:value-of select="Type"/></td></tr>
      <tr><td width="30%" class="h">Owner</td><td colspan="5" class="b"><xsl:value-of select="Owner"/></td></tr>
      <xsl:if test="$m_bIndepthRiskInfo = '1'">
        <tr><td colspan="6" class="h"><b>Risk information</b></td></tr>
        <tr><td width="30%" class="h">Description</td><td colspan="5" class="b"><xsl:value-of select="Description"/></td></tr>
        <tr><td width="30%" class="h">Cause</td><td colspan="5" class="b"><xsl:value-of select="Cause"/></td></tr>
        <tr><td width="30%" class="h">Effect</td><td colspan="5" class="b"><xsl:value-of select="Effect"/></td></tr>
        <tr><td width="30%" class="h">RBS</td><td colspan="5" class="b"><xsl:value-of select="RBS"/></td></tr>
        <tr><td width="30%" class="h">Start date</td><td colspan="5" class="b"><xsl:value-of select="StartDate"/></td></tr>
        <tr><td width="30%" class="h">End date</td><td colspan="5" class="b"><xsl:value-of select="EndDate"/></td></tr>
        <tr>
          <td class="h">Manageability</td>
          <td colspan="5" class="b">
            <xsl:variable name="level" select="key('level', concat('Manageability|', Manageability))/FullName"/><xsl:choose><xsl:when test="$level"><xsl:value-of select="$level"/></xsl:when><xsl:otherwise><xsl:value-of select="Manageability"/></xsl:otherwise></xsl:choose>
          </td>
        </tr>
        <tr>
          <td class="h">Proximity</td>
          <td colspan="5" class="b">
            <xsl:variable name="level" select="key('level', concat('Proximity|', Proximity))/FullName"/><xsl:choose><xsl:when test="$level"><xsl:value-of select="$level"/></xsl:when><xsl:otherwise><xsl:value-of select="Proximity"/></xsl:otherwise></xsl:choose>
          </td>
        </tr>
        <tr><td width="30%" class="h">Fallback</td><td colspan="5" class="b"><xsl:value-of select="Notes"/></td></tr>
        <xsl:for-each select="UserFieldValues/UserFieldValue">
          <tr><td width="30%" class="h"><xsl:value-of select="Name"/></td><td colspan="5" class="b"><xsl:value-of select="Value"/></td></tr>
        </xsl:for-each>
      </xsl:if>
      <xsl:if test="$m_bAssessmentInfo = '1'">
        <tr><td colspan="6" class="h"><b>Risk assessment</b></td></tr>
        <tr>
          <td class="h"></td>
          <td colspan="2" class="h">Pre-mitigation</td>
          <td colspan="3" class="h">Post-mitigation</td>
        </tr>
        <tr>
          <td class="h">Probability</td>
          <td colspan="2" class="b">
            <xsl:variable name="level" select="key('level', concat('Probability|', Pre-mitigation/Probability))/FullName"/><xsl:choose><xsl:when test="$level"><xsl:value-of select="$level"/></xsl:when><xsl:otherwise><xsl:value-of select="Pre-mitigation/Probability"/></xsl:otherwise></xsl:choose>
          </td>
          <td colspan="3" class="b">
            <xsl:variable name="level" select="key('level', concat('Probability|', Post-mitigation/Probability))/FullName"/><xsl:choose><xsl:when test="$level"><xsl:value-of select="$level"/></xsl:when><xsl:otherwise><xsl:value-of select="Post-mitigation/Probability"/></xsl:otherwise></xsl:choose>
          </td>
        </tr>
        <xsl:variable name="risk" select="."/>
        <xsl:for-each select="$register/PID/ImpactDefinitions/ImpactDefinition">
          <xsl:variable name="impact" select="@Name"/>
          <tr>
            <td class="h"><xsl:value-of select="$impact"/></td>
            <td colspan="2" class="b">
              <xsl:variable name="level" select="key('level', concat('Impacts|', $risk/Pre-mitigation/Impacts/Impact[@Name = $impact]/Value))/FullName"/><xsl:choose><xsl:when test="$level"><xsl:value-of select="$level"/></xsl:when><xsl:otherwise><xsl:value-of select="$risk/Pre-mitigation/Impacts/Impact[@Name = $impact]/Value"/></xsl:otherwise></xsl:choose>
            </td>
            <td colspan="3" class="b">
              <xsl:variable name="level" select="key('level', concat('Impacts|', $risk/Post-mitigation/Impacts/Impact[@Name = $impact]/Value))/FullName"/><xsl:choose><xsl:when test="$level"><xsl:value-of select="$level"/></xsl:when><xsl:otherwise><xsl:value-of select="$risk/Post-mitigation/Impacts/Impact[@Name = $impact]/Value"/></xsl:otherwise></xsl:choose>
            </td>
          </tr>
        </xsl:for-each>
        <tr>
          <td class="h">Score</td>
          <td colspan="2" class="b"><xsl:value-of select="Pre-mitigation/Score"/></td>
          <td colspan="3" class="b"><xsl:value-of select="Post-mitigation/Score"/></td>
        </tr>
        <tr>
          <td class="h">Exposure</td>
          <td colspan="5" class="b">
            <xsl:if test="string(number(Exposure)) != 'NaN'"><xsl:value-of select="format-number(Exposure, $number-pattern)"/></xsl:if>
          </td>
        </tr>
      </xsl:if>
      <xsl:if test="$m_bMitActions = '1'">
        <tr><td colspan="6" class="h"><b>Risk response</b></td></tr>
        <tr><td width="30%" class="h">Response</td><td colspan="5" class="b"><xsl:value-of select="Mitigation"/></td></tr>
        <tr><td width="30%" class="h">Response title</td><td colspan="5" class="b"><xsl:value-of select="ResponseTitle"/></td></tr>
        <xsl:if test="ResponseActions/ResponseAction">
          <tr>
            <td class="h">Action</td><td class="h">Responsibility</td>
            <td class="h">Status</td><td class="h">Target start</td>
            <td class="h">Target finish</td><td class="h">Cost</td>
          </tr>
          <xsl:for-each select="ResponseActions/ResponseAction">
            <tr class="action">
              <td class="b"><xsl:value-of select="Description"/></td>
              <td class="b"><xsl:value-of select="Responsibility"/></td>
              <td class="b"><xsl:value-of select="Status"/></td>
              <td class="b"><xsl:value-of select="TargetStartDate"/></td>
              <td class="b"><xsl:value-of select="TargetFinishDate"/></td>
              <td class="b">
                <xsl:if test="string(number(MitigationCost)) != 'NaN'"><xsl:value-of select="format-number(MitigationCost, $number-pattern)"/></xsl:if>
              </td>
            </tr>
          </xsl:for-each>
        </xsl:if>
      </xsl:if>
      <xsl:if test="$m_bImpacts = '1' and Pre-mitigation/Quantitative/TaskImpacts/TaskImpact">
        <tr><td colspan="6" class="h"><b>Impacts upon tasks</b></td></tr>
        <tr>
          <td class="h">Task</td><td class="h">Description</td>
          <td colspan="2" class="h">Duration (min, likely, max)</td>
          <td colspan="2" class="h">Cost (min, likely, max)</td>
        </tr>
        <xsl:for-each select="Pre-mitigation/Quantitative/TaskImpacts/TaskImpact">
          <tr class="impact">
            <td class="b"><xsl:value-of select="TaskID"/></td>
            <td class="b"><xsl:value-of select="TaskDescription"/></td>
            <td colspan="2" class="b"><xsl:value-of select="concat(DurMin, ', ', DurLikely, ', ', DurMax)"/></td>
            <td colspan="2" class="b"><xsl:value-of select="concat(CostMin, ', ', CostLikely, ', ', CostMax)"/></td>
          </tr>
        </xsl:for-each>
      </xsl:if>
    </table>
  </xsl:template>
</xsl:stylesheet>
