# An install is one program folder: the program with its Templates/,
# Samples/, Others/ (with the importers' workspaces), RiskRegister/, Help/, Toolbar/, Icons/, Pictures/ and the
# default workspace beside it, as the build lays them out in
# build/bin. Without a prefix of its own it goes to /opt/quellarion.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "/opt/quellarion" CACHE PATH "The program folder of an install" FORCE)
endif()
if(TARGET VarendelRiskAnalysis)
  install(TARGETS VarendelRiskAnalysis RUNTIME DESTINATION .)
endif()
install(FILES "${QUEL_BIN_DIR}/New Plan.plan" "${QUEL_BIN_DIR}/QuellarionSchema.xsd" "${QUEL_BIN_DIR}/ImportLog.xsl"
        "${QUEL_BIN_DIR}/default.wkspc" DESTINATION .)
install(DIRECTORY "${QUEL_TEMPLATES_DIR}" "${QUEL_SAMPLES_DIR}" "${QUEL_OTHERS_DIR}" "${QUEL_HELP_DIR}"
  "${QUEL_BIN_DIR}/RiskRegister" "${QUEL_BIN_DIR}/Toolbar" "${QUEL_BIN_DIR}/Icons" "${QUEL_BIN_DIR}/Pictures"
  DESTINATION .)
