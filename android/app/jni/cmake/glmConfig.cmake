# GLM from its source release (header-only), for the repository's find_package(glm).
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED GLOBAL)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${RAILGUARD_GLM_INCLUDE}")
endif()
set(glm_FOUND TRUE)
