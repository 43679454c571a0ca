# Installs the build into a fresh folder and checks that the install is one
# program folder: the program with its Templates/, Samples/, Others/ and
# Help/ beside it.
file(REMOVE_RECURSE "${INSTALL_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${INSTALL_DIR}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the install failed: ${result}")
endif()
set(expected
  "New Plan.plan" "QuellarionSchema.xsd" "Templates/New Plan.plan"
  "Samples/Building Plan.plan" "Samples/Building Plan with Risks.plan" "Samples/Building Plan with Risks.rsk"
  "Samples/Speed Trial 5000 Tasks.plan" "Help/index.html" "Help/tutorials.html" "Help/guide.css"
  "default.wkspc" "Others/Standard.wkspc" "Others/MSP.wkspc" "Others/Varendel.wkspc" "Others/MPX.wkspc"
  "Others/Safran.wkspc" "Others/Mallor.wkspc" "Others/RiskExposure.wkspc"
  "Icons/5044.svg" "Pictures/risk_kind_duration.svg")
if(WITH_PROGRAM)
  list(APPEND expected "VarendelRiskAnalysis")
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${INSTALL_DIR}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${INSTALL_DIR}/Others")
  message(FATAL_ERROR "the install has no Others folder")
endif()
file(REMOVE_RECURSE "${INSTALL_DIR}")
