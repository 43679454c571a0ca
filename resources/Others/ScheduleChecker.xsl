<?xml version="1.0" encoding="UTF-8"?>
<!-- The schedule check report: the plan summary, then one section per check
     with its options, its rationale (when passed) and its findings. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:param name="m_bSummaryOnly" select="'false'"/>
  <xsl:param name="m_bAddRationale" select="'false'"/>
  <xsl:param name="CONSTR_COL" select="''"/>
  <xsl:param name="BROKENLOGIC_COL" select="''"/>
  <xsl:param name="NEGLAG_COL" select="''"/>
  <xsl:param name="POSLAG_COL" select="''"/>
  <xsl:param name="STANDFNLINKS_COL" select="''"/>
  <xsl:param name="SUMLINKS_COL" select="''"/>
  <xsl:param name="ENDEDTASKS_COL" select="''"/>
  <xsl:param name="LINKLAGS_COL" select="''"/>
  <xsl:param name="LAGDIFFCAL_COL" select="''"/>
  <xsl:param name="DURVAL_COL" select="''"/>

  <xsl:template match="/ScheduleChecker">
    <html>
      <head>
        <title>Schedule Check - <xsl:value-of select="Plan/Title"/></title>
        <style>
          body { font-family: sans-serif; font-size: 10pt; }
          table { border-collapse: collapse; margin-bottom: 1em; }
          th, td { border: 1px solid #999; padding: 2px 6px; text-align: left; }
          th { background: #dde4ee; }
          .rationale { font-style: italic; margin: 0.3em 0 0.6em 0; }
          .off { color: #777; }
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
              <td><xsl:value-of select="count(*[not(self::Checked or self::Options or self::MaxLag or self::Description or self::Variance)])"/></td>
            </tr>
          </xsl:for-each>
        </table>
        <xsl:if test="$m_bSummaryOnly != 'true'">
          <xsl:apply-templates select="*[Checked]" mode="section"/>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="Plan">
    <h2>Plan</h2>
    <table>
      <tr><th>Title</th><td><xsl:value-of select="Title"/></td></tr>
      <tr><th>File</th><td><xsl:value-of select="Name"/></td></tr>
      <tr><th>Calendars</th><td><xsl:value-of select="Calendars"/></td></tr>
      <tr><th>Links</th><td><xsl:value-of select="Links"/></td></tr>
      <tr><th>Resources</th><td><xsl:value-of select="Resources"/></td></tr>
      <tr><th>Resource teams</th><td><xsl:value-of select="ResourceTeams"/></td></tr>
      <tr><th>Resource demands</th><td><xsl:value-of select="ResourceDemands"/></td></tr>
      <tr><th>Expected end date</th><td><xsl:value-of select="ExpectedEndDate"/></td></tr>
      <tr><th>Total duration</th><td><xsl:value-of select="TotalDuration"/></td></tr>
      <tr><th>Budget cost</th><td><xsl:call-template name="money"><xsl:with-param name="v" select="BudgetCost"/></xsl:call-template></td></tr>
      <tr><th>Remaining cost</th><td><xsl:call-template name="money"><xsl:with-param name="v" select="RemainingCost"/></xsl:call-template></td></tr>
      <tr><th>Expected cost</th><td><xsl:call-template name="money"><xsl:with-param name="v" select="ExpectedCost"/></xsl:call-template></td></tr>
      <tr><th>Actual cost</th><td><xsl:call-template name="money"><xsl:with-param name="v" select="ActualCost"/></xsl:call-template></td></tr>
      <tr><th>Total cost</th><td><xsl:call-template name="money"><xsl:with-param name="v" select="TotalCost"/></xsl:call-template></td></tr>
    </table>
  </xsl:template>

  <xsl:template name="money">
    <xsl:param name="v"/>
    <xsl:value-of select="/ScheduleChecker/Plan/Currency"/><xsl:value-of select="$v"/><xsl:value-of select="/ScheduleChecker/Plan/SuffCurrency"/>
  </xsl:template>

  <xsl:template match="TaskSummary">
    <h2>Tasks</h2>
    <table>
      <tr><th>Normal</th><th>Summary</th><th>Milestone</th><th>Hammock</th><th>Monitor</th><th>Checked</th>
          <th>Completed</th><th>In progress</th><th>Not started</th></tr>
      <tr>
        <td><xsl:value-of select="Normal"/></td><td><xsl:value-of select="Summary"/></td>
        <td><xsl:value-of select="Milestone"/></td><td><xsl:value-of select="Hammock"/></td>
        <td><xsl:value-of select="Monitor"/></td><td><xsl:value-of select="TaskTotal"/></td>
        <td><xsl:value-of select="CompletedTasks"/></td><td><xsl:value-of select="InprogressTasks"/></td>
        <td><xsl:value-of select="NonStartTasks"/></td>
      </tr>
    </table>
  </xsl:template>

  <xsl:template name="title">
    <xsl:choose>
      <xsl:when test="self::Constraints">Constraints</xsl:when>
      <xsl:when test="self::OpenEndedTasks">Open ended tasks (<xsl:value-of select="Options"/>)</xsl:when>
      <xsl:when test="self::BrokenLogics">Broken logic</xsl:when>
      <xsl:when test="self::LinksWithLags">Lags longer than<xsl:value-of select="MaxLag"/>&#160;<xsl:value-of select="Description"/></xsl:when>
      <xsl:when test="self::NegativeLags">Negative lags</xsl:when>
      <xsl:when test="self::PositiveFSLags">Positive lags on finish to start links</xsl:when>
      <xsl:when test="self::StartToFinishLinks">Start to finish links</xsl:when>
      <xsl:when test="self::LagsDiffCalendars">Lags between tasks with different calendars (<xsl:value-of select="Options"/>)</xsl:when>
      <xsl:when test="self::SummaryLinks">Links to or from summary tasks</xsl:when>
      <xsl:when test="self::SkewedShapes">Duration uncertainty shapes skewed above<xsl:value-of select="Variance"/></xsl:when>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="rationale">
    <xsl:variable name="text">
      <xsl:choose>
        <xsl:when test="self::Constraints"><xsl:value-of select="$CONSTR_COL"/></xsl:when>
        <xsl:when test="self::OpenEndedTasks"><xsl:value-of select="$ENDEDTASKS_COL"/></xsl:when>
        <xsl:when test="self::BrokenLogics"><xsl:value-of select="$BROKENLOGIC_COL"/></xsl:when>
        <xsl:when test="self::LinksWithLags"><xsl:value-of select="$LINKLAGS_COL"/></xsl:when>
        <xsl:when test="self::NegativeLags"><xsl:value-of select="$NEGLAG_COL"/></xsl:when>
        <xsl:when test="self::PositiveFSLags"><xsl:value-of select="$POSLAG_COL"/></xsl:when>
        <xsl:when test="self::StartToFinishLinks"><xsl:value-of select="$STANDFNLINKS_COL"/></xsl:when>
        <xsl:when test="self::LagsDiffCalendars"><xsl:value-of select="$LAGDIFFCAL_COL"/></xsl:when>
        <xsl:when test="self::SummaryLinks"><xsl:value-of select="$SUMLINKS_COL"/></xsl:when>
        <xsl:when test="self::SkewedShapes"><xsl:value-of select="$DURVAL_COL"/></xsl:when>
      </xsl:choose>
    </xsl:variable>
    <xsl:if test="$m_bAddRationale = 'true' and string($text) != ''">
      <p class="rationale"><xsl:value-of select="$text"/></p>
    </xsl:if>
  </xsl:template>

  <xsl:template match="*" mode="section">
    <h3><xsl:call-template name="title"/></h3>
    <xsl:call-template name="rationale"/>
    <xsl:variable name="items" select="*[not(self::Checked or self::Options or self::MaxLag or self::Description or self::Variance)]"/>
    <xsl:choose>
      <xsl:when test="Checked != 'true'"><p class="off">Not checked.</p></xsl:when>
      <xsl:when test="not($items)"><p>No warnings.</p></xsl:when>
      <xsl:when test="self::OpenEndedTasks">
        <table>
          <tr><th class="noprint">Bookmark</th><th>Task</th><th>Finish open (successor links)</th><th>Start open (predecessor links)</th></tr>
          <xsl:for-each select="$items">
            <tr>
              <xsl:call-template name="bookmark"/>
              <td><xsl:apply-templates select="Task" mode="cell"/></td>
              <td><xsl:if test="IsFinishTask = 'true'">yes (<xsl:value-of select="SucceedingLinksCount"/>)</xsl:if></td>
              <td><xsl:if test="IsStartTask = 'true'">yes (<xsl:value-of select="PreceedingLinksCount"/>)</xsl:if></td>
            </tr>
          </xsl:for-each>
        </table>
      </xsl:when>
      <xsl:otherwise>
        <table>
          <tr><xsl:if test="$items[1]/Task"><th class="noprint">Bookmark</th></xsl:if><xsl:for-each select="$items[1]/*"><th><xsl:value-of select="local-name()"/></th></xsl:for-each></tr>
          <xsl:for-each select="$items">
            <tr><xsl:if test="$items[1]/Task"><xsl:call-template name="bookmark"/></xsl:if><xsl:for-each select="*"><td><xsl:apply-templates select="." mode="cell"/></td></xsl:for-each></tr>
          </xsl:for-each>
        </table>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The row's bookmark box: its id is the task's ID; the browser ticks it
       for the plan's bookmarked tasks and sets or clears the bookmark. -->
  <xsl:template name="bookmark">
    <td class="noprint"><xsl:if test="Task"><input type="checkbox" name="bkmk" id="{Task/Name}"/></xsl:if></td>
  </xsl:template>

  <!-- A task's cell: the marker makes it a link to the task in the plan. -->
  <xsl:template match="Task|FromTask|ToTask" mode="cell">
    <input type="hidden" name="gotoTask" id="{Name}"/>
    <b><xsl:value-of select="Name"/></b>&#160;<xsl:value-of select="Description"/>
    <xsl:if test="RDur"> (<xsl:value-of select="RDur"/>)</xsl:if>
  </xsl:template>

  <xsl:template match="*" mode="cell"><xsl:value-of select="."/></xsl:template>
</xsl:stylesheet>
