<?xml version="1.0" encoding="UTF-8"?>
<!-- The summary risk report page: one table per section of the report
     document, each with an id after its element. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:key name="topSection" match="/RiskSummaryReport/*" use="local-name()"/>

  <xsl:template match="/RiskSummaryReport">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>Summary Risk Report - <xsl:value-of select="PlanData/Title"/></title>
        <style type="text/css">
          body { font-family: sans-serif; font-size: 10pt; }
          table { border-collapse: collapse; margin-bottom: 12pt; }
          th, td { border: 1px solid #999999; padding: 2pt 6pt; text-align: left; }
          th { background: #dde4ee; }
        </style>
        <script type="text/javascript">
          // Outside browsers: what must not print is hidden before printing
          // and shown again afterwards.
          function NiceShowMarked(display) {
            var all = document.getElementsByTagName('*');
            for (var i = 0; i &lt; all.length; i++)
              if ((' ' + all[i].className + ' ').indexOf(' noprint ') &gt;= 0) all[i].style.display = display;
          }
          function NiceBeforePrint() { NiceShowMarked('none'); }
          function NiceAfterPrint() { NiceShowMarked(''); }
        </script>
      </head>
      <body>
        <h1>Summary Risk Report</h1>
        <xsl:apply-templates select="PlanData"/>
        <xsl:apply-templates select="TaskSummary"/>
        <xsl:if test="Tasks/Task">
          <h2>Task Risk Inputs</h2>
          <xsl:apply-templates select="Tasks/Task"/>
        </xsl:if>
        <xsl:apply-templates select="Correlations[Correlation]"/>
        <xsl:apply-templates select="Calendars[Checked = '1' and Calendar]"/>
        <xsl:apply-templates select="TemplatedQuickRisk[Checked = '1' and Rows/Row]"/>
        <xsl:apply-templates select="Resources[Checked = '1' and Resource]"/>
        <xsl:if test="IncludeRiskOuts = '1'">
          <xsl:apply-templates select="DistributionGraph[*[Source]]"/>
          <xsl:apply-templates select="TornadoGraph[*[Source]]"/>
          <xsl:apply-templates select="SingleTaskGraphs[Task]"/>
        </xsl:if>
        <xsl:if test="IncludeRiskRegisterOuts = '1'">
          <xsl:apply-templates select="key('topSection', 'RiskRegister')" mode="register"/>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="row">
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <tr><th><xsl:value-of select="$label"/></th><td><xsl:value-of select="$value"/></td></tr>
  </xsl:template>

  <xsl:template match="PlanData">
    <h2>Plan Data</h2>
    <table id="PlanData">
      <xsl:call-template name="row"><xsl:with-param name="label">Plan</xsl:with-param><xsl:with-param name="value" select="Title"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">File</xsl:with-param><xsl:with-param name="value" select="Name"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">Calendars</xsl:with-param><xsl:with-param name="value" select="Calendars"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">Links</xsl:with-param><xsl:with-param name="value" select="Links"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">Resources</xsl:with-param><xsl:with-param name="value" select="Resources"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">Resource Teams</xsl:with-param><xsl:with-param name="value" select="ResourceTeams"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">Resource Demands</xsl:with-param><xsl:with-param name="value" select="ResourceDemands"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">Expected End Date</xsl:with-param><xsl:with-param name="value" select="ExpectedEndDate"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">Total Duration</xsl:with-param><xsl:with-param name="value" select="TotalDuration"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">Budget Cost</xsl:with-param><xsl:with-param name="value" select="BudgetCost"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">Remaining Cost</xsl:with-param><xsl:with-param name="value" select="RemainingCost"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">Actual Cost</xsl:with-param><xsl:with-param name="value" select="ActualCost"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label">Total Cost</xsl:with-param><xsl:with-param name="value" select="TotalCost"/></xsl:call-template>
    </table>
  </xsl:template>

  <xsl:template match="TaskSummary">
    <h2>Task Summary</h2>
    <table id="TaskSummary">
      <xsl:for-each select="*">
        <tr><th><xsl:value-of select="local-name()"/></th><td><xsl:value-of select="."/></td></tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!-- A report task and its risk inputs: one table, a heading row per input. -->
  <xsl:template match="Task">
    <h3><xsl:value-of select="ID"/> - <xsl:value-of select="Description"/></h3>
    <table id="Task-{ID}">
      <tr class="noprint"><th>Bookmark</th><td><input type="checkbox" name="bkmk" id="{ID}"/></td></tr>
      <tr><th>ID</th><td><input type="hidden" name="gotoTask" id="{ID}"/><xsl:value-of select="ID"/></td></tr>
      <tr><th>Description</th><td><xsl:value-of select="Description"/></td></tr>
      <tr><th>Remaining Duration</th><td><xsl:value-of select="RemainingDuration"/></td></tr>
      <tr><th>Remaining Cost</th><td><xsl:value-of select="RemainingCost"/></td></tr>
      <xsl:apply-templates select="DurationUncertainty | TaskExistence | ProbBranching | ProbLinks | Resources" mode="input"/>
    </table>
  </xsl:template>

  <xsl:template name="inputHeading">
    <xsl:param name="title"/>
    <tr class="{local-name()}"><th colspan="2"><xsl:value-of select="$title"/></th></tr>
  </xsl:template>

  <xsl:template name="notes">
    <xsl:if test="string(Notes)"><tr class="Notes"><th>Notes</th><td><xsl:value-of select="Notes"/></td></tr></xsl:if>
  </xsl:template>

  <!-- The label of a distribution value. -->
  <xsl:template name="valueLabel">
    <xsl:choose>
      <xsl:when test="self::Min">Minimum</xsl:when>
      <xsl:when test="self::Likely">Most Likely</xsl:when>
      <xsl:when test="self::Max">Maximum</xsl:when>
      <xsl:when test="self::StdDev">Standard Deviation</xsl:when>
      <xsl:when test="self::Mean">Mean</xsl:when>
      <xsl:when test="self::Shape">Shape</xsl:when>
      <xsl:when test="self::LPert">Lower Percentile</xsl:when>
      <xsl:when test="self::UPert">Upper Percentile</xsl:when>
      <xsl:otherwise>Most Likely Percentile</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The values of a distribution block that its type has. -->
  <xsl:template name="distributionRows">
    <tr class="Distribution"><th>Distribution</th><td><xsl:value-of select="Distribution"/></td></tr>
    <xsl:for-each select="Min | Likely | Max | StdDev | Mean | Shape | LPert | UPert | MLPert">
      <xsl:if test="string(.)">
        <tr class="{local-name()}"><th><xsl:call-template name="valueLabel"/></th><td><xsl:value-of select="."/></td></tr>
      </xsl:if>
    </xsl:for-each>
    <xsl:if test="Points/Point">
      <tr class="Points">
        <th>Points</th>
        <td>
          <xsl:for-each select="Points/Point">
            <xsl:if test="position() &gt; 1">; </xsl:if>
            <xsl:value-of select="Value"/> (<xsl:value-of select="Prob"/>)
          </xsl:for-each>
        </td>
      </tr>
    </xsl:if>
    <xsl:call-template name="notes"/>
  </xsl:template>

  <xsl:template match="DurationUncertainty" mode="input">
    <xsl:call-template name="inputHeading"><xsl:with-param name="title">Duration Uncertainty</xsl:with-param></xsl:call-template>
    <xsl:call-template name="distributionRows"/>
  </xsl:template>

  <xsl:template match="TaskExistence" mode="input">
    <xsl:call-template name="inputHeading"><xsl:with-param name="title">Existence Risk</xsl:with-param></xsl:call-template>
    <tr class="Probability"><th>Probability of Existence (%)</th><td><xsl:value-of select="Probability"/></td></tr>
    <tr class="Style">
      <th>Links When Absent</th>
      <td>
        <xsl:choose>
          <xsl:when test="Style = '1'">Removed</xsl:when>
          <xsl:otherwise>Kept to other tasks</xsl:otherwise>
        </xsl:choose>
      </td>
    </tr>
    <xsl:call-template name="notes"/>
  </xsl:template>

  <!-- Branches and probabilistic links; an entry above 100 % has no row. -->
  <xsl:template match="ProbBranching | ProbLinks" mode="input">
    <xsl:call-template name="inputHeading">
      <xsl:with-param name="title">
        <xsl:choose>
          <xsl:when test="self::ProbBranching">Probabilistic Branching (%)</xsl:when>
          <xsl:otherwise>Probabilistic Links (%)</xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
    </xsl:call-template>
    <xsl:for-each select="Branches/Branch[TaskToId]">
      <tr class="Branch"><th><xsl:value-of select="TaskToId"/> - <xsl:value-of select="TaskToDescription"/></th><td><xsl:value-of select="Probability"/></td></tr>
    </xsl:for-each>
    <xsl:call-template name="notes"/>
  </xsl:template>

  <xsl:template match="Resources" mode="input">
    <xsl:call-template name="inputHeading"><xsl:with-param name="title">Resources</xsl:with-param></xsl:call-template>
    <xsl:for-each select="Resource">
      <tr class="Resource">
        <th><xsl:value-of select="ID"/> - <xsl:value-of select="Description"/></th>
        <td>
          <xsl:choose>
            <xsl:when test="ResourceUncertainty">
              <xsl:for-each select="ResourceUncertainty">
                <xsl:value-of select="Distribution"/>
                <xsl:for-each select="Min | Likely | Max | StdDev | Mean | Shape | LPert | UPert | MLPert">
                  <xsl:if test="string(.)">; <xsl:call-template name="valueLabel"/>: <xsl:value-of select="."/></xsl:if>
                </xsl:for-each>
              </xsl:for-each>
            </xsl:when>
            <xsl:otherwise>No uncertainty</xsl:otherwise>
          </xsl:choose>
        </td>
      </tr>
    </xsl:for-each>
  </xsl:template>

  <!-- The kind of a risk input by its code. -->
  <xsl:template name="inputKind">
    <xsl:param name="code"/>
    <xsl:choose>
      <xsl:when test="$code = '0'">Duration</xsl:when>
      <xsl:when test="$code = '1'">Resource</xsl:when>
      <xsl:when test="$code = '2'">Resource Cost</xsl:when>
      <xsl:when test="$code = '9'">Existence</xsl:when>
      <xsl:otherwise><xsl:value-of select="$code"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- One row per correlation: a partner of a risk input, or the parent of
       an existence risk that is "same as" another task's. -->
  <xsl:template match="Correlations">
    <h2>Correlations</h2>
    <table id="Correlations">
      <tr><th>Risk Input</th><th>Kind</th><th>Correlated To</th><th>Kind</th><th>Coefficient (%)</th></tr>
      <xsl:for-each select="Correlation">
        <tr class="Correlation">
          <xsl:choose>
            <xsl:when test="ParentID">
              <td><xsl:value-of select="TaskID"/> - <xsl:value-of select="TaskDescription"/></td>
              <td><xsl:call-template name="inputKind"><xsl:with-param name="code" select="Type"/></xsl:call-template></td>
              <td><xsl:value-of select="ParentID"/> - <xsl:value-of select="ParentDescription"/></td>
              <td><xsl:call-template name="inputKind"><xsl:with-param name="code" select="ParentType"/></xsl:call-template></td>
              <td><xsl:value-of select="Percentage"/></td>
            </xsl:when>
            <xsl:otherwise>
              <td><xsl:value-of select="@TaskID | @ResID"/></td>
              <td><xsl:call-template name="inputKind"><xsl:with-param name="code" select="@Type"/></xsl:call-template></td>
              <td><xsl:value-of select="CorrelatedToDescrString"/></td>
              <td><xsl:call-template name="inputKind"><xsl:with-param name="code" select="CorrelatedToType"/></xsl:call-template></td>
              <td><xsl:value-of select="CorrelatedToCoeffiecient"/></td>
            </xsl:otherwise>
          </xsl:choose>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!-- A resource's cost risks: the uncertainty of each member's cost and
       the amounts of each escalating member by profile period. -->
  <xsl:template match="Resources">
    <h2>Resource Cost Risks</h2>
    <xsl:for-each select="Resource">
      <table id="Resource-{ID}">
        <tr><th>ID</th><td><xsl:value-of select="ID"/></td></tr>
        <tr><th>Description</th><td><xsl:value-of select="Description"/></td></tr>
        <tr><th>Type</th><td><xsl:value-of select="Type"/></td></tr>
        <tr><th>Cost</th><td><xsl:value-of select="Cost"/></td></tr>
        <xsl:for-each select="CostUncertainty | Escalating">
          <xsl:choose>
            <xsl:when test="self::CostUncertainty">
              <xsl:call-template name="inputHeading"><xsl:with-param name="title">Cost Uncertainty</xsl:with-param></xsl:call-template>
              <xsl:call-template name="distributionRows"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:call-template name="inputHeading"><xsl:with-param name="title">Cost Escalation</xsl:with-param></xsl:call-template>
              <xsl:for-each select="Values">
                <tr class="Values"><th><xsl:value-of select="ProfileChangeDate"/></th><td><xsl:value-of select="Value"/></td></tr>
              </xsl:for-each>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </table>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="Calendars">
    <h2>Probabilistic Calendars</h2>
    <xsl:for-each select="Calendar">
      <table id="Calendar-{Name}">
        <tr><th colspan="5"><xsl:value-of select="Name"/></th></tr>
        <tr><th>From</th><th>To</th><th>Apply To</th><th>Block Size</th><th>Non-working Probability (%)</th></tr>
        <xsl:for-each select="Values/Value">
          <tr><td><xsl:value-of select="From"/></td><td><xsl:value-of select="To"/></td><td><xsl:value-of select="ApplyTo"/></td><td><xsl:value-of select="BlockSize"/></td><td><xsl:value-of select="NonWrkProb"/></td></tr>
        </xsl:for-each>
      </table>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="TemplatedQuickRisk">
    <h2>Templated Quick Risk</h2>
    <table id="TemplatedQuickRisk">
      <tr><th>Field</th><th>Operator</th><th>Value</th><th>Tasks</th><th>Distribution</th><th>Min</th><th>Likely</th><th>Max</th><th>Correlation</th><th>Description</th></tr>
      <xsl:for-each select="Rows/Row">
        <tr><xsl:for-each select="*"><td><xsl:value-of select="."/></td></xsl:for-each></tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!-- A graph picture, or a note where the results held no values for it. -->
  <xsl:template name="picture">
    <xsl:choose>
      <xsl:when test="Source = 'NODATA'"><p>No data</p></xsl:when>
      <xsl:otherwise><p><img src="{Source}" alt="{local-name()}"/></p></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="Values">
    <xsl:param name="id"/>
    <table id="{$id}">
      <xsl:for-each select="Value">
        <tr><th><xsl:value-of select="Title"/></th><td><xsl:value-of select="Value"/></td></tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <xsl:template match="DistributionGraph">
    <h2>Distribution Graphs</h2>
    <xsl:for-each select="*[Source]">
      <h3><xsl:value-of select="local-name()"/></h3>
      <xsl:call-template name="picture"/>
      <xsl:apply-templates select="Values"><xsl:with-param name="id" select="concat('DistributionGraph-', local-name())"/></xsl:apply-templates>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="TornadoGraph">
    <h2>Tornado Graphs</h2>
    <xsl:for-each select="*[Source]">
      <h3><xsl:value-of select="local-name()"/></h3>
      <xsl:call-template name="picture"/>
      <table id="TornadoGraph-{local-name()}"><tr><td><xsl:value-of select="Def"/></td></tr></table>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="SingleTaskGraphs">
    <h2>Task Graphs</h2>
    <xsl:for-each select="Task">
      <table id="SingleTask-{ID}">
        <tr><th>ID</th><td><xsl:value-of select="ID"/></td></tr>
        <tr><th>Description</th><td><xsl:value-of select="Description"/></td></tr>
      </table>
      <xsl:variable name="task" select="ID"/>
      <xsl:for-each select="*[Source]">
        <h3><xsl:value-of select="$task"/> - <xsl:value-of select="local-name()"/></h3>
        <xsl:call-template name="picture"/>
        <xsl:apply-templates select="Values"><xsl:with-param name="id" select="concat('SingleTask-', $task, '-', local-name())"/></xsl:apply-templates>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="*" mode="register">
    <h2>Risk Register</h2>
    <table id="RiskRegister">
      <xsl:for-each select="*">
        <tr><th><xsl:value-of select="local-name()"/></th><td><xsl:value-of select="normalize-space(.)"/></td></tr>
      </xsl:for-each>
    </table>
  </xsl:template>
</xsl:stylesheet>
