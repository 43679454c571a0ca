<?xml version="1.0" encoding="UTF-8"?>
<!-- The impacts of an ARM item, as the web service's GetImpactsForItem
     answers them (one RiskSummary per risk with its task impacts), as risk
     register XML: one Risk per summary, its task impacts in the
     pre-mitigation assessment. Durations stay in the service's units
     (tenths of a second of working time); the merge converts them into
     the plan's planning unit. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:arm="http://webservices.arm.example/ARMService"
                xmlns:qlrr="urn:quellarion:riskregister" exclude-result-prefixes="arm">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <qlrr:Quellarion Version="2.1">
      <RiskRegister>
        <Risks>
          <xsl:apply-templates select="//arm:RiskSummary"/>
        </Risks>
      </RiskRegister>
    </qlrr:Quellarion>
  </xsl:template>

  <!-- A number of the answer is written as it stands, and 0 where there is
       none. The test stands inline: a called template per value cost a
       large answer an eighth more. -->
  <xsl:template match="arm:TaskImpact">
    <TaskImpact TaskID="{arm:TaskID}">
      <TaskID><xsl:value-of select="arm:TaskID"/></TaskID>
      <TaskDescription><xsl:value-of select="arm:TaskDescription"/></TaskDescription>
      <DurationShape>Triangle</DurationShape>
      <DurMin><xsl:choose><xsl:when test="string(number(arm:DurationMin)) != 'NaN'"><xsl:value-of select="arm:DurationMin"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></DurMin>
      <DurLikely><xsl:choose><xsl:when test="string(number(arm:DurationLikely)) != 'NaN'"><xsl:value-of select="arm:DurationLikely"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></DurLikely>
      <DurMax><xsl:choose><xsl:when test="string(number(arm:DurationMax)) != 'NaN'"><xsl:value-of select="arm:DurationMax"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></DurMax>
      <CostShape>Triangle</CostShape>
      <CostMin><xsl:choose><xsl:when test="string(number(arm:CostMin)) != 'NaN'"><xsl:value-of select="arm:CostMin"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></CostMin>
      <CostLikely><xsl:choose><xsl:when test="string(number(arm:CostLikely)) != 'NaN'"><xsl:value-of select="arm:CostLikely"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></CostLikely>
      <CostMax><xsl:choose><xsl:when test="string(number(arm:CostMax)) != 'NaN'"><xsl:value-of select="arm:CostMax"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></CostMax>
      <Correlate>false</Correlate>
      <CorrelateExistence>false</CorrelateExistence>
      <LinkInSeries>false</LinkInSeries>
      <EnteredDurMin><xsl:choose><xsl:when test="string(number(arm:DurationMin)) != 'NaN'"><xsl:value-of select="arm:DurationMin"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></EnteredDurMin>
      <EnteredDurLikely><xsl:choose><xsl:when test="string(number(arm:DurationLikely)) != 'NaN'"><xsl:value-of select="arm:DurationLikely"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></EnteredDurLikely>
      <EnteredDurMax><xsl:choose><xsl:when test="string(number(arm:DurationMax)) != 'NaN'"><xsl:value-of select="arm:DurationMax"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></EnteredDurMax>
      <EnteredCostMin><xsl:choose><xsl:when test="string(number(arm:CostMin)) != 'NaN'"><xsl:value-of select="arm:CostMin"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></EnteredCostMin>
      <EnteredCostLikely><xsl:choose><xsl:when test="string(number(arm:CostLikely)) != 'NaN'"><xsl:value-of select="arm:CostLikely"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></EnteredCostLikely>
      <EnteredCostMax><xsl:choose><xsl:when test="string(number(arm:CostMax)) != 'NaN'"><xsl:value-of select="arm:CostMax"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></EnteredCostMax>
    </TaskImpact>
  </xsl:template>

  <xsl:template match="arm:RiskSummary">
    <Risk IsVisible="true" ID="{arm:ID}">
      <UserFieldValues/>
      <Post-mitigation>
        <Quantitative><TaskImpacts/><Probability>0</Probability></Quantitative>
        <Impacts/><Probability>0</Probability><Score>0</Score>
      </Post-mitigation>
      <Pre-mitigation>
        <Quantitative>
          <TaskImpacts><xsl:apply-templates select="arm:TaskImpacts/arm:TaskImpact"/></TaskImpacts>
          <Probability><xsl:choose><xsl:when test="string(number(arm:Probability)) != 'NaN'"><xsl:value-of select="arm:Probability"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></Probability>
        </Quantitative>
        <Impacts/><Probability>0</Probability><Score>0</Score>
      </Pre-mitigation>
      <ID><xsl:value-of select="arm:ID"/></ID>
      <Type>
        <xsl:choose>
          <xsl:when test="arm:Type = 'Opportunity'">Opportunity</xsl:when>
          <xsl:otherwise>Threat</xsl:otherwise>
        </xsl:choose>
      </Type>
      <Title><xsl:value-of select="arm:Title"/></Title>
      <Manageability>0</Manageability>
      <Proximity>0</Proximity>
      <StartDate/>
      <EndDate/>
      <Exposure>0</Exposure>
      <Mitigation/>
      <ResponseTitle/>
      <ResponseTotalCost>0</ResponseTotalCost>
      <ResponseHasActions>false</ResponseHasActions>
      <Notes/>
      <Owner><xsl:value-of select="arm:Owner"/></Owner>
      <Description><xsl:value-of select="arm:Description"/></Description>
      <Cause><xsl:value-of select="arm:Cause"/></Cause>
      <Effect><xsl:value-of select="arm:Effect"/></Effect>
      <RBS/>
      <RBSGUID/>
      <Status>Open</Status>
      <Quantifiable>true</Quantifiable>
      <Quantified>true</Quantified>
    </Risk>
  </xsl:template>
</xsl:stylesheet>
