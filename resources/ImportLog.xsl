<?xml version="1.0" encoding="UTF-8"?>
<!-- The import log of a plan as an HTML page: what was read from where, how
     many items of each kind came in, and every issue the import noted. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <html>
      <head>
        <title>Import Log</title>
        <style>
          body { font-family: sans-serif; font-size: 10pt; }
          h1 { font-size: 14pt; }
          h2 { font-size: 12pt; margin-top: 1.5em; }
          table { border-collapse: collapse; }
          th, td { border: 1px solid #999999; padding: 2px 6px; text-align: left; vertical-align: top; }
          th { background: #dde4f0; }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="ImportLog"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="ImportLog">
    <h1>Import Log<xsl:if test="@Title != ''">: <xsl:value-of select="@Title"/></xsl:if></h1>
    <table>
      <tr><th>Source</th><td><xsl:value-of select="@Type"/></td></tr>
      <tr><th>File</th><td><xsl:value-of select="@Path"/></td></tr>
      <xsl:if test="@Version != ''"><tr><th>Version</th><td><xsl:value-of select="@Version"/></td></tr></xsl:if>
      <xsl:if test="@TimeTaken != ''"><tr><th>Time taken</th><td><xsl:value-of select="@TimeTaken"/></td></tr></xsl:if>
    </table>
    <h2>Items</h2>
    <table>
      <tr><th>Kind</th><th>Imported</th><th>Most the plan holds</th><th>Issues</th></tr>
      <xsl:for-each select="*[@MaxItems]">
        <tr>
          <td><xsl:value-of select="name()"/></td>
          <td><xsl:value-of select="@ItemsImported"/></td>
          <td><xsl:value-of select="@MaxItems"/></td>
          <td><xsl:value-of select="count(.//Issue)"/></td>
        </tr>
      </xsl:for-each>
    </table>
    <xsl:for-each select="*[.//Issue]">
      <h2><xsl:value-of select="name()"/></h2>
      <table>
        <tr><th>ID</th><th>Description</th><th>Issue</th></tr>
        <xsl:for-each select=".//Issue">
          <tr>
            <td><xsl:value-of select="@ID"/></td>
            <td><xsl:value-of select="@Descr"/></td>
            <td><xsl:value-of select="."/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
