; The installer of HMK725Config for 64-bit Windows. scripts/windows.sh runs
;     makensis -INPUTCHARSET UTF8 -DCONFIG=config.nsh -DFILES=files.nsh
;              -DOUTFILE=setup.exe installer.nsi
; where config.nsh holds the names and the version from the build and
; files.nsh the macros that install and remove the files of dist/windows, one
; by one, so that the uninstaller removes what was installed and nothing else.
;
; Installs for the current user without administrator rights (default), or
; for all users with /AllUsers; /CurrentUser chooses the former. /S installs
; silently. The uninstaller removes the files, the Start-menu entry, the .hkf
; association and its entry in "Apps & features".

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "${CONFIG}"
!include "${FILES}"

!define REGKEY "Software\${PRODUCT_NAME}"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_NAME}"
!define PROGID "${PRODUCT_NAME}.hkf"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT_NAME}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${REGKEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

Name "${PRODUCT_NAME} ${PRODUCT_VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT_NAME} ${PRODUCT_VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${PRODUCT_VERSION_QUAD}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PRODUCT_PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT_NAME} ${PRODUCT_VERSION} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PRODUCT_PUBLISHER}"

!define MUI_ICON "${PRODUCT_ICON}"
!define MUI_UNICON "${PRODUCT_ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\HMK725Config.exe"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The installer speaks the language of the user's Windows: Chinese, else
; English.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString FileTypeName ${LANG_SIMPCHINESE} "HMK725 配置文件"
LangString FileTypeName ${LANG_ENGLISH} "HMK725 configuration image"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
    ; An uninstaller removes the installation it belongs to, for all users
    ; or for the current one, whatever the other one is.
    ReadRegStr $0 HKLM "${REGKEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        Call un.MultiUser.InstallMode.AllUsers
    ${Else}
        ReadRegStr $0 HKCU "${REGKEY}" "InstallLocation"
        ${If} $0 == $INSTDIR
            Call un.MultiUser.InstallMode.CurrentUser
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "HMK725Config"
    SetOutPath "$INSTDIR"
    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${PRODUCT_NAME}.lnk" "$INSTDIR\HMK725Config.exe" "" \
        "$INSTDIR\HMK725Config.exe" 0

    ; SHCTX is HKCU for the current user and HKLM for all users.
    WriteRegStr SHCTX "${REGKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${REGKEY}" "Version" "${PRODUCT_VERSION}"

    ; .hkf opens in the program and shows its icon.
    WriteRegStr SHCTX "Software\Classes\.hkf" "" "${PROGID}"
    WriteRegStr SHCTX "Software\Classes\.hkf\OpenWithProgids" "${PROGID}" ""
    WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "$(FileTypeName)"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\HMK725Config.exe,0"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" \
        '"$INSTDIR\HMK725Config.exe" "%1"'

    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayName" "${PRODUCT_NAME}"
    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayVersion" "${PRODUCT_VERSION}"
    WriteRegStr SHCTX "${UNINSTKEY}" "Publisher" "${PRODUCT_PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\HMK725Config.exe,0"
    WriteRegStr SHCTX "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTKEY}" "UninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTKEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTKEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTKEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTKEY}" "EstimatedSize" ${INSTALLED_KB}

    ; Explorer shows the new icon of .hkf files without a restart.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT_NAME}.lnk"

    ; .hkf is left alone if another program has taken it since.
    ReadRegStr $0 SHCTX "Software\Classes\.hkf" ""
    ${If} $0 == "${PROGID}"
        DeleteRegValue SHCTX "Software\Classes\.hkf" ""
    ${EndIf}
    DeleteRegValue SHCTX "Software\Classes\.hkf\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.hkf\OpenWithProgids"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.hkf"
    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    DeleteRegKey SHCTX "${UNINSTKEY}"
    DeleteRegKey SHCTX "${REGKEY}"

    !insertmacro RemoveFiles
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
