<?xml version="1.0" encoding="UTF-8"?>
<!-- A risk register report: every risk of the register with its values, one row each, one column per value.
     The report's title comes from the m_strReportTitle parameter. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:param name="m_strReportTitle" select="'Risk Matrix'"/>
  <xsl:param name="m_strOthersDir" select="''"/>

  <xsl:template match="/">
    <html>
      <head>
        <title><xsl:value-of select="$m_strReportTitle"/></title>
        <style>
          body { font-family: sans-serif; font-size: 10pt; }
          table { border-collapse: collapse; }
          th, td { border: 1px solid #999999; padding: 2px 6px; text-align: left; vertical-align: top; }
          th { background: #dde4f0; }
        </style>
      </head>
      <body>
        <h1><xsl:value-of select="$m_strReportTitle"/></h1>
        <xsl:variable name="rows" select="//Risk"/>
        <xsl:choose>
          <xsl:when test="count($rows) = 0"><p>The register holds nothing to report.</p></xsl:when>
          <xsl:otherwise>
            <table>
              <tr><xsl:for-each select="$rows[1]/*"><th><xsl:value-of select="name()"/></th></xsl:for-each></tr>
              <xsl:for-each select="$rows">
                <tr><xsl:for-each select="*"><td><xsl:value-of select="."/></td></xsl:for-each></tr>
              </xsl:for-each>
            </table>
          </xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
