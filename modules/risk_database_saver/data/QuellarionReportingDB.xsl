<?xml version="1.0" encoding="UTF-8"?>
<!-- The plan's risk register (the XML plan's RiskRegister) as the rows of
     the reporting database: each child of qlrptdb:Quellarion is a row of
     the table of its name, its children the row's columns. Every row
     carries an empty PlanID, which the publish fills in; the Plan row's
     LastModified likewise. An empty element is a null value. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:qlp="urn:quellarion:plan"
                xmlns:qlrptdb="urn:quellarion:reportingdb" exclude-result-prefixes="qlp">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <xsl:variable name="register" select="/qlp:Plan/RiskRegister"/>
    <qlrptdb:Quellarion>
      <Plan>
        <PlanID/>
        <Title><xsl:value-of select="/qlp:Plan/Title"/></Title>
        <FileName><xsl:value-of select="/qlp:Plan/FileName"/></FileName>
        <LastModified/>
        <RiskCount><xsl:value-of select="count($register/Risks/Risk)"/></RiskCount>
      </Plan>
      <xsl:for-each select="$register/Options">
        <Options>
          <PlanID/>
          <DefaultShape><xsl:value-of select="DefaultShape"/></DefaultShape>
          <MaxVHValue><xsl:value-of select="MaxVHValue"/></MaxVHValue>
          <IncludeRisksWithScore><xsl:value-of select="IncludeRisksWithScore"/></IncludeRisksWithScore>
          <IncludeRisksWithScoreNum><xsl:value-of select="IncludeRisksWithScoreNum"/></IncludeRisksWithScoreNum>
        </Options>
      </xsl:for-each>
      <xsl:for-each select="$register/PID/ImpactDefinitions/ImpactDefinition">
        <PIDDefinition>
          <PlanID/>
          <Name><xsl:value-of select="Name"/></Name>
          <Type><xsl:value-of select="Type"/></Type>
          <UseImpact><xsl:value-of select="UseImpact"/></UseImpact>
          <LevelType><xsl:value-of select="LevelType"/></LevelType>
        </PIDDefinition>
      </xsl:for-each>
      <xsl:for-each select="$register/RBS//RBSItem">
        <RBSItem>
          <PlanID/>
          <RBSGUID><xsl:value-of select="RBSGUID"/></RBSGUID>
          <RBSPARENTGUID><xsl:value-of select="RBSPARENTGUID"/></RBSPARENTGUID>
          <RBSDescription><xsl:value-of select="RBSDescription"/></RBSDescription>
        </RBSItem>
      </xsl:for-each>
      <xsl:for-each select="$register/UserFieldDefinitions/UserFieldDefinition">
        <UserFieldDefinition>
          <PlanID/>
          <ID><xsl:value-of select="ID"/></ID>
          <Name><xsl:value-of select="Name"/></Name>
        </UserFieldDefinition>
      </xsl:for-each>
      <xsl:apply-templates select="$register/Risks/Risk"/>
    </qlrptdb:Quellarion>
  </xsl:template>

  <xsl:template match="Risk">
    <xsl:variable name="id" select="@ID"/>
    <Risk>
      <PlanID/>
      <ID><xsl:value-of select="$id"/></ID>
      <Title><xsl:value-of select="Title"/></Title>
      <Type><xsl:value-of select="Type"/></Type>
      <Status><xsl:value-of select="Status"/></Status>
      <Owner><xsl:value-of select="Owner"/></Owner>
      <Description><xsl:value-of select="Description"/></Description>
      <Cause><xsl:value-of select="Cause"/></Cause>
      <Effect><xsl:value-of select="Effect"/></Effect>
      <RBS><xsl:value-of select="RBS"/></RBS>
      <Mitigation><xsl:value-of select="Mitigation"/></Mitigation>
      <ResponseTitle><xsl:value-of select="ResponseTitle"/></ResponseTitle>
      <ResponseTotalCost><xsl:value-of select="ResponseTotalCost"/></ResponseTotalCost>
      <Exposure><xsl:value-of select="Exposure"/></Exposure>
      <PreProbability><xsl:value-of select="Pre-mitigation/Probability"/></PreProbability>
      <PreScore><xsl:value-of select="Pre-mitigation/Score"/></PreScore>
      <PostProbability><xsl:value-of select="Post-mitigation/Probability"/></PostProbability>
      <PostScore><xsl:value-of select="Post-mitigation/Score"/></PostScore>
      <QuantitativeProbability><xsl:value-of select="Pre-mitigation/Quantitative/Probability"/></QuantitativeProbability>
      <StartDate><xsl:value-of select="StartDate"/></StartDate>
      <EndDate><xsl:value-of select="EndDate"/></EndDate>
    </Risk>
    <xsl:for-each select="Pre-mitigation/Impacts/Impact | Post-mitigation/Impacts/Impact">
      <Impact>
        <PlanID/>
        <RiskID><xsl:value-of select="$id"/></RiskID>
        <Assessment><xsl:value-of select="local-name(../..)"/></Assessment>
        <Name><xsl:value-of select="Name"/></Name>
        <Value><xsl:value-of select="Value"/></Value>
      </Impact>
    </xsl:for-each>
    <xsl:for-each select="Pre-mitigation/Quantitative/TaskImpacts/TaskImpact">
      <TaskImpact>
        <PlanID/>
        <RiskID><xsl:value-of select="$id"/></RiskID>
        <TaskID><xsl:value-of select="TaskID"/></TaskID>
        <TaskDescription><xsl:value-of select="TaskDescription"/></TaskDescription>
        <DurationShape><xsl:value-of select="DurationShape"/></DurationShape>
        <DurMin><xsl:value-of select="DurMin"/></DurMin>
        <DurLikely><xsl:value-of select="DurLikely"/></DurLikely>
        <DurMax><xsl:value-of select="DurMax"/></DurMax>
        <CostShape><xsl:value-of select="CostShape"/></CostShape>
        <CostMin><xsl:value-of select="CostMin"/></CostMin>
        <CostLikely><xsl:value-of select="CostLikely"/></CostLikely>
        <CostMax><xsl:value-of select="CostMax"/></CostMax>
      </TaskImpact>
    </xsl:for-each>
    <xsl:for-each select="ResponseActions/ResponseAction">
      <ResponseAction>
        <PlanID/>
        <RiskID><xsl:value-of select="$id"/></RiskID>
        <Description><xsl:value-of select="Description"/></Description>
        <Responsibility><xsl:value-of select="Responsibility"/></Responsibility>
        <TargetStartDate><xsl:value-of select="TargetStartDate"/></TargetStartDate>
        <TargetFinishDate><xsl:value-of select="TargetFinishDate"/></TargetFinishDate>
        <MitigationCost><xsl:value-of select="MitigationCost"/></MitigationCost>
        <ActualCost><xsl:value-of select="ActualCost"/></ActualCost>
        <Status><xsl:value-of select="Status"/></Status>
        <TaskID><xsl:value-of select="TaskID"/></TaskID>
      </ResponseAction>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
