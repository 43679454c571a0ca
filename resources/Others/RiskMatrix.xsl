<?xml version="1.0" encoding="UTF-8"?>
<!-- The risk matrix report of a risk register: one cell per probability and impact level of the
     register's scoring scheme, coloured by its tolerance, holding the IDs of the risks assessed there.
     Parameters: m_strReportTitle (the heading), LOGO_DIR (the logo picture), m_nReportMode (what a
     cell shows: 0 the risk IDs, 1 their count, 2 a mark "X " per risk), m_nMitigationMode (0
     pre-mitigation, 1 post-mitigation assessments). Deleted risks are left out. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:param name="m_strReportTitle" select="''"/>
  <xsl:param name="LOGO_DIR" select="''"/>
  <xsl:param name="m_nReportMode" select="0"/>
  <xsl:param name="m_nMitigationMode" select="0"/>
  <xsl:param name="m_strOthersDir" select="''"/>

  <xsl:variable name="register" select="/*/RiskRegister"/>
  <xsl:variable name="pid" select="$register/PID"/>
  <xsl:variable name="assessment">
    <xsl:choose>
      <xsl:when test="number($m_nMitigationMode) = 1">Post-mitigation</xsl:when>
      <xsl:otherwise>Pre-mitigation</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="risks"
      select="//Risk[not(Status = 'Deleted')]"/>

  <xsl:template match="/">
    <html>
      <head>
        <title><xsl:value-of select="$m_strReportTitle"/></title>
        <style>
          body { font-family: sans-serif; font-size: 10pt; }
          table { border-collapse: collapse; margin-bottom: 12pt; }
          th, td { border: 1px solid #808080; padding: 3px 6px; vertical-align: middle; }
          th { background: #dde4f0; }
          td.cell { width: 90px; height: 40px; text-align: center; }
        </style>
      </head>
      <body>
        <xsl:if test="$LOGO_DIR != ''"><img id="Logo" src="{$LOGO_DIR}" alt=""/></xsl:if>
        <h1><xsl:value-of select="$m_strReportTitle"/></h1>
        <p id="Assessment"><xsl:value-of select="$assessment"/></p>
        <xsl:choose>
          <xsl:when test="not($pid/Scores/Score)"><p id="NoScheme">The register holds no scoring scheme.</p></xsl:when>
          <xsl:otherwise><xsl:call-template name="matrix"/></xsl:otherwise>
        </xsl:choose>
        <xsl:call-template name="risk-list"/>
      </body>
    </html>
  </xsl:template>

  <!-- Probability levels from the highest down, impact levels across. -->
  <xsl:template name="matrix">
    <xsl:variable name="scores" select="$pid/Scores/Score"/>
    <table id="RiskMatrix">
      <tr>
        <th>Probability / Impact</th>
        <xsl:for-each select="$scores[@Probability = $scores[1]/@Probability]">
          <xsl:sort select="@Impact" data-type="number"/>
          <xsl:variable name="impact" select="@Impact"/>
          <th><xsl:value-of select="$pid/LevelTypes/LevelType[@Name = 'Impacts']/Levels/Level[@Position = $impact]/FullName"/></th>
        </xsl:for-each>
      </tr>
      <xsl:for-each select="$scores[@Impact = $scores[1]/@Impact]">
        <xsl:sort select="@Probability" data-type="number" order="descending"/>
        <xsl:variable name="probability" select="@Probability"/>
        <tr>
          <th><xsl:value-of select="$pid/LevelTypes/LevelType[@Name = 'Probability']/Levels/Level[@Position = $probability]/FullName"/></th>
          <xsl:for-each select="$scores[@Probability = $probability]">
            <xsl:sort select="@Impact" data-type="number"/>
            <xsl:variable name="impact" select="@Impact"/>
            <td class="cell" bgcolor="{@Color}" id="Cell_{$probability}_{$impact}">
              <xsl:variable name="here" select="$risks[*[name() = $assessment][Probability = $probability and @ImpactGridPos = $impact]]"/>
              <xsl:choose>
                <xsl:when test="number($m_nReportMode) = 1">
                  <xsl:if test="$here"><xsl:value-of select="count($here)"/></xsl:if>
                </xsl:when>
                <xsl:when test="number($m_nReportMode) = 2">
                  <xsl:for-each select="$here">X </xsl:for-each>
                </xsl:when>
                <xsl:otherwise>
                  <xsl:for-each select="$here">
                    <xsl:if test="position() &gt; 1">, </xsl:if>
                    <xsl:value-of select="ID"/>
                  </xsl:for-each>
                </xsl:otherwise>
              </xsl:choose>
            </td>
          </xsl:for-each>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <xsl:template name="risk-list">
    <table id="RiskList">
      <tr><th>ID</th><th>Title</th><th>Status</th><th>Probability</th><th>Impact</th><th>Score</th></tr>
      <xsl:for-each select="$risks">
        <xsl:variable name="scored" select="*[name() = $assessment]"/>
        <tr>
          <td><xsl:value-of select="ID"/></td>
          <td><xsl:value-of select="Title"/></td>
          <td><xsl:value-of select="Status"/></td>
          <td><xsl:value-of select="$scored/Probability"/></td>
          <td><xsl:value-of select="$scored/@ImpactGridPos"/></td>
          <td bgcolor="{$scored/@Color}"><xsl:value-of select="$scored/Score"/></td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>
</xsl:stylesheet>
