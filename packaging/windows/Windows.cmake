# The Windows build: the programs' icon and version information, and the
# names and version the installer script (installer.nsi) takes from this
# build. scripts/windows.sh lays out the folder the installer packs.
enable_language(RC)

set(HMK_RC_ICON ${CMAKE_CURRENT_LIST_DIR}/hmk725config.ico)
set(HMK_RC_COMPANY "HMK725Config developers")
set(hmk_windows_dir ${PROJECT_BINARY_DIR}/packaging/windows)

function(hmk_add_program_resources target description)
    set(HMK_RC_NAME ${target})
    set(HMK_RC_FILE ${target}.exe)
    set(HMK_RC_DESCRIPTION ${description})
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in
                   ${hmk_windows_dir}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${hmk_windows_dir}/${target}.rc)
endfunction()

hmk_add_program_resources(HMK725Config "HMK725 height controller configuration")
hmk_add_program_resources(hkftool "HMK725 configuration image tool")

configure_file(${CMAKE_CURRENT_LIST_DIR}/config.nsh.in ${hmk_windows_dir}/config.nsh @ONLY)
