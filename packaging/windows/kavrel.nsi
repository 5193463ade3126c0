; The setup program of the Windows edition, made by scripts/windows.sh:
;   makensis /INPUTCHARSET UTF8 /DVERSION=1.0.0 /DSTAGE=dir /DLISTS=dir /DOUTFILE=file kavrel.nsi
; STAGE holds the files to install; LISTS the generated files.nsh and uninstall.nsh (each installed file named
; once), so the uninstaller removes exactly what was installed and nothing the user made.
; Per user, without administrator rights: the program under %LOCALAPPDATA%\Programs\Kavrel. The working folder
; (the five data files, saved labels, the print record) is Documents\Kavrel, made and seeded by the program's first
; start, which also offers to take the shop's files from its old program; uninstalling keeps it.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"

!define NAME "精米表示 Kavrel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kavrel"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kavrel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileDescription" "${NAME} セットアップ"
VIAddVersionKey /LANG=1041 "LegalCopyright" "The Kavrel developers"

!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "精米袋の品質表示ラベルを作って、A4 のラベル用紙に印刷するプログラムを入れます。$\r$\n$\r$\n管理者の権限は要りません。このコンピューターを使っている人のためだけに入れます。$\r$\n$\r$\n作業フォルダー（データファイル、登録ラベル、印刷記録）：$\r$\n$DOCUMENTS\Kavrel（初めての起動で作られます）"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kavrel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "${NAME} を起動する"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "${NAME} のプログラムを削除します。作業フォルダー $DOCUMENTS\Kavrel のデータファイル、登録ラベル、印刷記録はそのまま残ります。"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"

Function StartProgram
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\kavrel.exe"'
FunctionEnd

Section "Kavrel"
  SetShellVarContext current
  !include "${LISTS}\files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\kavrel.exe" "" "$INSTDIR\kavrel.exe" 0 SW_SHOWNORMAL "" "${NAME}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Kavrel developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kavrel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${NAME}.lnk"
  !include "${LISTS}\uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: anything the user put there stays.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
