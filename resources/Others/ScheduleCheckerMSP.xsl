<?xml version="1.0" encoding="UTF-8"?>
<!-- The schedule check report of a Microsoft Project project, written by the
     add-in: the plan's figures, a table of the checks, then one section per
     check with its findings (left out of the summary view). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:param name="m_bSummaryOnly" select="'false'"/>
  <xsl:param name="m_bMSPCheck" select="'true'"/>

  <xsl:template match="/ScheduleChecker">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>Schedule Check - <xsl:value-of select="Plan/Title"/></title>
        <style>
          body { font-family: sans-serif; font-size: 10pt; }
          table { border-collapse: collapse; margin-bottom: 1em; }
          th, td { border: 1px solid #999; padding: 2px 6px; text-align: left; }
          th { background: #dde4ee; }
          .off { color: #777; }
        </style>
      </head>
      <body>
        <h1>Schedule Check Report</h1>
        <xsl:apply-templates select="Plan"/>
        <xsl:apply-templates select="TaskSummary"/>
        <h2>Checks</h2>
        <table>
          <tr><th>Check</th><th>Checked</th><th>Warnings</th></tr>
          <xsl:for-each select="*[Checked]">
            <tr>
              <td><xsl:call-template name="title"/></td>
              <td><xsl:value-of select="Checked"/></td>
              <td><xsl:value-of select="count(*[Name or FromTask or Task])"/></td>
            </tr>
          </xsl:for-each>
        </table>
        <xsl:if test="$m_bSummaryOnly != 'true'">
          <xsl:for-each select="*[Checked = 'true']">
            <h2><xsl:call-template name="title"/></h2>
            <xsl:if test="Options != ''"><p>Options: <xsl:value-of select="Options"/></p></xsl:if>
            <xsl:if test="MaxLag"><p>Longer than <xsl:value-of select="MaxLag"/><xsl:value-of select="Description"/>(s)</p></xsl:if>
            <xsl:if test="Variance"><p>Skew ratio above <xsl:value-of select="Variance"/></p></xsl:if>
            <xsl:call-template name="findings"/>
          </xsl:for-each>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="Plan">
    <table>
      <tr><th>Project</th><td><xsl:value-of select="Title"/></td></tr>
      <tr><th>File</th><td><xsl:value-of select="Name"/></td></tr>
      <tr><th>Visible tasks only</th><td><xsl:value-of select="FilteredTasks"/></td></tr>
      <tr><th>Expected finish</th><td><xsl:value-of select="ExpectedEndDate"/></td></tr>
      <tr><th>Total duration</th><td><xsl:value-of select="TotalDuration"/></td></tr>
      <tr><th>Calendars</th><td><xsl:value-of select="Calendars"/></td></tr>
      <tr><th>Links</th><td><xsl:value-of select="Links"/></td></tr>
      <tr><th>Resources</th><td><xsl:value-of select="Resources"/></td></tr>
      <tr><th>Resource demands</th><td><xsl:value-of select="ResourceDemands"/></td></tr>
      <tr><th>Cost</th><td><xsl:value-of select="Currency"/><xsl:value-of select="MSPCost"/><xsl:value-of select="SuffCurrency"/></td></tr>
    </table>
  </xsl:template>

  <xsl:template match="TaskSummary">
    <table>
      <tr><th>Normal</th><th>Summary</th><th>Milestone</th><th>Summary milestone</th><th>Total</th><th>Completed</th></tr>
      <tr>
        <td><xsl:value-of select="Normal"/></td>
        <td><xsl:value-of select="Summary"/></td>
        <td><xsl:value-of select="Milestone"/></td>
        <td><xsl:value-of select="SummaryMilestone"/></td>
        <td><xsl:value-of select="TaskTotal"/></td>
        <td><xsl:value-of select="CompletedTasks"/></td>
      </tr>
    </table>
  </xsl:template>

  <xsl:template name="title">
    <xsl:choose>
      <xsl:when test="local-name() = 'Constraints'">Constraints</xsl:when>
      <xsl:when test="local-name() = 'OpenEndedTasks'">Open Ended tasks (start and finish tasks)</xsl:when>
      <xsl:when test="local-name() = 'BrokenLogics'">Out of sequence updates (Broken Logic)</xsl:when>
      <xsl:when test="local-name() = 'LinksWithLags'">Links with lags longer than <xsl:value-of select="MaxLag"/> days</xsl:when>
      <xsl:when test="local-name() = 'NegativeLags'">Negative Lags</xsl:when>
      <xsl:when test="local-name() = 'PositiveFSLags'">Positive lags on Finish to Start links</xsl:when>
      <xsl:when test="local-name() = 'StartToFinishLinks'">Start to Finish links</xsl:when>
      <xsl:when test="local-name() = 'TasksProgress'">Task Progress</xsl:when>
      <xsl:when test="local-name() = 'SkewedShapes'">Duration Risk Validation</xsl:when>
      <xsl:otherwise><xsl:value-of select="local-name()"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- One row per finding: its task references, then its own values. -->
  <xsl:template name="findings">
    <xsl:variable name="rows" select="*[Task or FromTask]"/>
    <xsl:choose>
      <xsl:when test="not($rows)"><p class="off">No tasks reported.</p></xsl:when>
      <xsl:otherwise>
        <table>
          <tr>
            <xsl:for-each select="$rows[1]/*">
              <th><xsl:value-of select="local-name()"/></th>
            </xsl:for-each>
          </tr>
          <xsl:for-each select="$rows">
            <tr>
              <xsl:for-each select="*">
                <td>
                  <xsl:choose>
                    <xsl:when test="Name">
                      <xsl:value-of select="Name"/> - <xsl:value-of select="Description"/>
                      (<xsl:value-of select="Type"/>)<xsl:if test="RDur">, remaining <xsl:value-of select="RDur"/></xsl:if>
                    </xsl:when>
                    <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
                  </xsl:choose>
                </td>
              </xsl:for-each>
            </tr>
          </xsl:for-each>
        </table>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
