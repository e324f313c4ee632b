# Installs a folder's npm packages from its lock file, again only when the lock changes.
# Sets OUT_STAMP to the stamp file that later build steps depend on.
function(quarvo_npm_ci DIR NAME OUT_STAMP)
  find_program(NPM npm REQUIRED)
  set(stamp ${CMAKE_BINARY_DIR}/${NAME}-npm.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${DIR}/package-lock.json ${DIR}/package.json
    WORKING_DIRECTORY ${DIR}
    COMMENT "Installing the npm packages of ${NAME}"
    VERBATIM)
  set(${OUT_STAMP} ${stamp} PARENT_SCOPE)
endfunction()
