<?xml version="1.0" encoding="UTF-8"?>
<!-- The risk scoring report: the scoring scheme of a risk register (or of a bare scheme file) with
     its probability and impact scales, their thresholds, the tolerance bands and the score matrix.
     Parameters: m_strReportTitle (the heading) and LOGO_DIR (the logo picture). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:param name="m_strReportTitle" select="''"/>
  <xsl:param name="LOGO_DIR" select="''"/>
  <xsl:param name="m_nReportMode" select="0"/>
  <xsl:param name="m_nMitigationMode" select="0"/>
  <xsl:param name="m_strOthersDir" select="''"/>

  <xsl:variable name="pid" select="/*/RiskRegister/PID"/>

  <xsl:template match="/">
    <html>
      <head>
        <title><xsl:value-of select="$m_strReportTitle"/></title>
        <style>
          body { font-family: sans-serif; font-size: 10pt; }
          table { border-collapse: collapse; margin-bottom: 12pt; }
          th, td { border: 1px solid #808080; padding: 3px 6px; vertical-align: top; }
          th { background: #dde4f0; }
          td.cell { width: 60px; text-align: center; }
        </style>
      </head>
      <body>
        <xsl:if test="$LOGO_DIR != ''"><img id="Logo" src="{$LOGO_DIR}" alt=""/></xsl:if>
        <h1><xsl:value-of select="$m_strReportTitle"/></h1>
        <xsl:choose>
          <xsl:when test="not($pid)"><p id="NoScheme">The file holds no scoring scheme.</p></xsl:when>
          <xsl:otherwise>
            <p id="ScoreMethod">Score method: <xsl:value-of select="$pid/ScoreMethod"/></p>
            <h2>Probability</h2>
            <xsl:apply-templates select="$pid/Probability/Thresholds">
              <xsl:with-param name="id" select="'ProbabilityScale'"/>
            </xsl:apply-templates>
            <h2>Impacts</h2>
            <xsl:for-each select="$pid/ImpactDefinitions/ImpactDefinition">
              <h3><xsl:value-of select="Name"/></h3>
              <xsl:apply-templates select="Thresholds">
                <xsl:with-param name="id" select="concat('Impact_', position())"/>
              </xsl:apply-templates>
            </xsl:for-each>
            <h2>Tolerance</h2>
            <xsl:apply-templates select="$pid/Tolerance/Thresholds">
              <xsl:with-param name="id" select="'ToleranceBands'"/>
            </xsl:apply-templates>
            <h2>Score Matrix</h2>
            <xsl:call-template name="matrix"/>
          </xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>

  <!-- A scale: each threshold with its level's names and colour. -->
  <xsl:template match="Thresholds">
    <xsl:param name="id"/>
    <xsl:variable name="levels" select="$pid/LevelTypes/LevelType[@Name = current()/@LevelName]/Levels"/>
    <table id="{$id}">
      <tr><th>Level</th><th>Name</th><th>From</th><th>Range</th></tr>
      <xsl:for-each select="Threshold">
        <xsl:variable name="level" select="@Level"/>
        <tr>
          <td bgcolor="{$levels/Level[@Position = $level]/Color}"><xsl:value-of select="$levels/Level[@Position = $level]/ShortName"/></td>
          <td><xsl:value-of select="$levels/Level[@Position = $level]/FullName"/></td>
          <td><xsl:value-of select="Value"/></td>
          <td><xsl:value-of select="Description"/></td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <xsl:template name="matrix">
    <xsl:variable name="scores" select="$pid/Scores/Score"/>
    <table id="ScoreMatrix">
      <tr>
        <th>Probability / Impact</th>
        <xsl:for-each select="$scores[@Probability = $scores[1]/@Probability]">
          <xsl:sort select="@Impact" data-type="number"/>
          <xsl:variable name="impact" select="@Impact"/>
          <th><xsl:value-of select="$pid/LevelTypes/LevelType[@Name = 'Impacts']/Levels/Level[@Position = $impact]/ShortName"/></th>
        </xsl:for-each>
      </tr>
      <xsl:for-each select="$scores[@Impact = $scores[1]/@Impact]">
        <xsl:sort select="@Probability" data-type="number" order="descending"/>
        <xsl:variable name="probability" select="@Probability"/>
        <tr>
          <th><xsl:value-of select="$pid/LevelTypes/LevelType[@Name = 'Probability']/Levels/Level[@Position = $probability]/ShortName"/></th>
          <xsl:for-each select="$scores[@Probability = $probability]">
            <xsl:sort select="@Impact" data-type="number"/>
            <td class="cell" bgcolor="{@Color}" id="Score_{$probability}_{@Impact}"><xsl:value-of select="."/></td>
          </xsl:for-each>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>
</xsl:stylesheet>
