; The installer of the Windows program: for the user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\Velmoc. A Start-menu entry, the .vrp files opened by the program, an
; entry in the list of installed programs, and an uninstaller that removes exactly the files it
; installed and leaves the user's settings and autosave (%APPDATA%\Velmoc, and any velmoc.ini
; or velmoc.conf the program kept in its own folder).
; makensis -DVERSION=... -DSTAGE=folder -DFILES=list.nsh -DREMOVE=list.nsh -DOUTFILE=setup.exe
; A 64-bit installer, as the program is (and as Wine without its 32-bit part runs).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define APPNAME "Velmo色"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmoc"

Name "${APPNAME}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Velmoc"
InstallDirRegKey HKCU "${UNINSTKEY}" "InstallLocation"
BrandingText "${APPNAME} ${VERSION}"

!define MUI_ICON "${STAGE}/velmoc.ico"
!define MUI_UNICON "${STAGE}/velmoc.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmoc.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

Section "Install"
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\velmoc.exe" "" "$INSTDIR\velmoc.ico"

  ; Replay files open in the program.
  WriteRegStr HKCU "Software\Classes\.vrp" "" "Velmoc.Replay"
  WriteRegStr HKCU "Software\Classes\Velmoc.Replay" "" "${APPNAME} replay"
  WriteRegStr HKCU "Software\Classes\Velmoc.Replay\DefaultIcon" "" "$INSTDIR\velmoc.ico"
  WriteRegStr HKCU "Software\Classes\Velmoc.Replay\shell\open\command" "" '"$INSTDIR\velmoc.exe" "%1"'

  WriteRegStr HKCU "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr HKCU "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\velmoc.ico"
  WriteRegStr HKCU "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !include "${REMOVE}"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\${APPNAME}.lnk"
  ReadRegStr $0 HKCU "Software\Classes\.vrp" ""
  StrCmp $0 "Velmoc.Replay" 0 +2
    DeleteRegKey HKCU "Software\Classes\.vrp"
  DeleteRegKey HKCU "Software\Classes\Velmoc.Replay"
  DeleteRegKey HKCU "${UNINSTKEY}"
  ; Left when the user's settings are in it.
  RMDir "$INSTDIR"
SectionEnd
