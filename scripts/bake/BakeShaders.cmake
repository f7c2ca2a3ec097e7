# Runs the game a moment in every scene of the build, off screen at 1280x720 and 1920x1080, with a cache folder of its own,
# and keeps the software GL's shader cache it leaves (build/baked-shaders): a first launch starts
# from that copy instead of compiling every shader (platform/window/ShaderCacheSeed).
#   cmake -DGAME=... -DSCENES=assets/scenes/build.json -DRUN_HOME=... -DOUT=... -P BakeShaders.cmake
# A scene that cannot run here (no GL on the build machine) only costs a note: the game then
# compiles its shaders on its first launch, as it would without this.

file(REMOVE_RECURSE ${RUN_HOME} ${OUT})
file(MAKE_DIRECTORY ${RUN_HOME} ${OUT})
file(READ ${SCENES} build_list)
string(JSON scene_count LENGTH "${build_list}" scenes)
math(EXPR last "${scene_count} - 1")
set(failed 0)
# Taller screens draw the sprites' larger pictures with other filtering, which the driver
# compiles as other programs: both sizes the game is measured at are run.
foreach(screen "1280;720" "1920;1080")
  foreach(index RANGE ${last})
    string(JSON scene GET "${build_list}" scenes ${index})
    execute_process(
      # The driver's folder named outright, so the game does not start it from an older copy.
      COMMAND ${CMAKE_COMMAND} -E env --unset=MESA_SHADER_CACHE_DISABLE MESA_SHADER_CACHE_DIR=${RUN_HOME}
              XDG_CACHE_HOME=${RUN_HOME} SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
              ${GAME} --scene ${scene} --seconds 0.3 --store ${RUN_HOME}/store --ads never --mute --screen ${screen}
      RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    file(REMOVE ${RUN_HOME}/store)
    if(NOT status EQUAL 0)
      math(EXPR failed "${failed} + 1")
    endif()
  endforeach()
endforeach()
if(failed GREATER 0)
  message(WARNING "bake: ${failed} runs of ${scene_count} scenes at two sizes failed off screen; their shaders are compiled on a first launch")
endif()
file(GLOB driver_caches LIST_DIRECTORIES true ${RUN_HOME}/mesa_shader_cache*)
foreach(folder ${driver_caches})
  file(COPY ${folder} DESTINATION ${OUT})
endforeach()
file(REMOVE_RECURSE ${RUN_HOME})
