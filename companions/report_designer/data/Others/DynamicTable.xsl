<?xml version="1.0" encoding="UTF-8"?>
<!-- The tabular risk register report of the report designer: one row per risk
     of the refined register with the columns the definition chose
     ($m_TableConfig: MyTables/MyTable/Columns/Column, Name a path relative to
     the level's node, Alias the heading), each risk's parts of the sub-levels
     (MyTable/SubTables/MyTable, named after the level's element) in a table
     below its row, and, when asked, its actions and task impacts. The
     appearance parameters, m_bPageBreaks, m_nPlanDecPlaces, m_strReportTitle,
     m_bMitActions, m_bImpacts and $m_Filters as in StandardReport.xsl. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:dyn="http://exslt.org/dynamic" extension-element-prefixes="dyn">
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
  <xsl:param name="m_bMitActions" select="'1'"/>
  <xsl:param name="m_bImpacts" select="'1'"/>
  <xsl:param name="m_Filters" select="/.."/>
  <xsl:param name="m_TableConfig" select="/.."/>

  <xsl:variable name="register" select="/*/RiskRegister"/>
  <xsl:variable name="main" select="$m_TableConfig/MyTables/MyTable"/>
  <xsl:variable name="columns" select="$main/Columns/Column"/>
  <xsl:variable name="subtables" select="$main/SubTables/MyTable[Columns/Column]"/>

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
  <xsl:variable name="table-style" select="concat('border-color: ', $BORDER_COLOUR, '; border-collapse: collapse;')"/>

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
        <xsl:if test="$m_Filters/Filters/Filter">
          <table id="Summary" class="noprint" border="1" cellpadding="3" cellspacing="0" style="{$table-style}">
            <xsl:for-each select="$m_Filters/Filters/Filter">
              <tr>
                <xsl:choose>
                  <xsl:when test="@style = 'normal'"><td colspan="2" class="h"><xsl:value-of select="Name"/></td></xsl:when>
                  <xsl:otherwise>
                    <td class="b"><xsl:value-of select="Name"/></td>
                    <td class="b"><xsl:value-of select="Value"/></td>
                  </xsl:otherwise>
                </xsl:choose>
              </tr>
            </xsl:for-each>
          </table>
        </xsl:if>
        <xsl:apply-templates select="$register/Risks/Risk"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="Risk">
    <xsl:variable name="risk" select="."/>
    <table class="risk" id="Risk-{ID}" width="100%" border="1" cellpadding="3" cellspacing="0" style="{$table-style}">
      <xsl:if test="$m_bPageBreaks = '1'">
        <xsl:attribute name="style"><xsl:value-of select="concat('page-break-before: always; ', $table-style)"/></xsl:attribute>
      </xsl:if>
      <tr>
        <xsl:for-each select="$columns">
          <td class="h"><xsl:value-of select="Alias"/></td>
        </xsl:for-each>
      </tr>
      <tr class="row">
        <xsl:for-each select="$columns">
          <xsl:variable name="path" select="string(Name)"/>
          <td class="b">
            <xsl:for-each select="$risk">
              <xsl:if test="$path != ''"><xsl:value-of select="dyn:evaluate($path)"/></xsl:if>
            </xsl:for-each>
          </td>
        </xsl:for-each>
      </tr>
      <xsl:variable name="span" select="count($columns)"/>
      <xsl:for-each select="$subtables">
        <xsl:variable name="element" select="string(@name)"/>
        <xsl:variable name="sub-columns" select="Columns/Column"/>
        <xsl:variable name="parts" select="$risk//*[local-name() = $element]"/>
        <xsl:if test="$parts">
          <tr>
            <td colspan="{$span}">
              <table class="parts" width="100%" border="1" cellpadding="2" cellspacing="0" style="{$table-style}">
                <tr>
                  <xsl:for-each select="$sub-columns"><td class="h"><xsl:value-of select="Alias"/></td></xsl:for-each>
                </tr>
                <xsl:for-each select="$parts">
                  <xsl:variable name="part" select="."/>
                  <tr>
                    <xsl:for-each select="$sub-columns">
                      <xsl:variable name="path" select="string(Name)"/>
                      <td class="b">
                        <xsl:for-each select="$part">
                          <xsl:if test="$path != ''"><xsl:value-of select="dyn:evaluate($path)"/></xsl:if>
                        </xsl:for-each>
                      </td>
                    </xsl:for-each>
                  </tr>
                </xsl:for-each>
              </table>
            </td>
          </tr>
        </xsl:if>
      </xsl:for-each>
      <xsl:if test="$m_bMitActions = '1' and not($subtables[@name = 'ResponseAction']) and ResponseActions/ResponseAction">
        <tr>
          <td colspan="{$span}">
            <table class="actions" width="100%" border="1" cellpadding="2" cellspacing="0" style="{$table-style}">
              <tr><td class="h">Action</td><td class="h">Responsibility</td><td class="h">Status</td></tr>
              <xsl:for-each select="ResponseActions/ResponseAction">
                <tr>
                  <td class="b"><xsl:value-of select="Description"/></td>
                  <td class="b"><xsl:value-of select="Responsibility"/></td>
                  <td class="b"><xsl:value-of select="Status"/></td>
                </tr>
              </xsl:for-each>
            </table>
          </td>
        </tr>
      </xsl:if>
      <xsl:if test="$m_bImpacts = '1' and Pre-mitigation/Quantitative/TaskImpacts/TaskImpact">
        <tr>
          <td colspan="{$span}">
            <table class="impacts" width="100%" border="1" cellpadding="2" cellspacing="0" style="{$table-style}">
              <tr><td class="h">Task</td><td class="h">Description</td>
                <td class="h">Duration (min, likely, max)</td><td class="h">Cost (min, likely, max)</td></tr>
              <xsl:for-each select="Pre-mitigation/Quantitative/TaskImpacts/TaskImpact">
                <tr>
                  <td class="b"><xsl:value-of select="TaskID"/></td>
                  <td class="b"><xsl:value-of select="TaskDescription"/></td>
                  <td class="b"><xsl:value-of select="concat(DurMin, ', ', DurLikely, ', ', DurMax)"/></td>
                  <td class="b"><xsl:value-of select="concat(CostMin, ', ', CostLikely, ', ', CostMax)"/></td>
                </tr>
              </xsl:for-each>
            </table>
          </td>
        </tr>
      </xsl:if>
    </table>
  </xsl:template>
</xsl:stylesheet>
