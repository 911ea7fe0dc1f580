@echo off
rem Sets up or checks an optional component: OCR, Recording or Live. Safe to run again.
setlocal EnableExtensions DisableDelayedExpansion
chcp 65001 >nul
set "ROOT=%~dp0"
set "SYSTEM=%SystemRoot%\System32"
set "RESULT=1"

if /i "%~1"=="OCR" goto ocr
if /i "%~1"=="Recording" goto recording
if /i "%~1"=="Live" goto live
echo 用法: Install-Components.cmd OCR 或 Recording 或 Live
set "RESULT=2"
goto finish

:ocr
call :check_ocr
if not errorlevel 1 goto ocr_ready
echo 正在安装识字组件，需要联网，请稍候...
"%SYSTEM%\WindowsPowerShell\v1.0\powershell.exe" -NoProfile -ExecutionPolicy Bypass -File "%ROOT%tools\Install-Ocr.ps1"
call :check_ocr
if not errorlevel 1 goto ocr_ready
echo 识字组件没有安装成功。请根据上面的提示处理后重试.
goto finish
:ocr_ready
echo 识字组件已就绪.
set "RESULT=0"
goto finish

:recording
call :check_media_foundation
if errorlevel 1 goto finish
echo 录屏组件已就绪: 系统自带 Media Foundation.
set "RESULT=0"
goto finish

:live
set "MISSING="
call :check_media_foundation
if errorlevel 1 set "MISSING=1"
call :require runtime\live\srs.exe
call :require runtime\live\lighttpd.exe
call :require web\viewer.html
call :require web\reader.js
if defined MISSING goto live_missing
echo 直播组件已就绪.
set "RESULT=0"
goto finish
:live_missing
echo.
echo 直播需要两个外部程序，本脚本不会下载它们。请放入程序目录下的 runtime\live\
echo   1. srs.exe 及其所需的 DLL: SRS 8.0 或更高版本的 Windows 版, 需支持 WebRTC.
echo   2. lighttpd.exe 及其所需的 DLL: lighttpd 1.4, 需带 mod_access, mod_proxy, mod_indexfile, mod_staticfile.
echo      lighttpd 没有官方的 Windows 程序，请自行编译或从可信来源获取.
echo 如果缺少的是 web\ 下的文件，请重新解压完整程序.
goto finish

:check_ocr
if not exist "%ROOT%runtime\python\python.exe" exit /b 1
if not exist "%ROOT%runtime\python\Lib\site-packages\rapidocr_onnxruntime\models\ch_PP-OCRv4_rec_infer.onnx" exit /b 1
"%ROOT%runtime\python\python.exe" -I -s -c "import rapidocr_onnxruntime" >nul 2>nul
if not "%ERRORLEVEL%"=="0" exit /b 1
exit /b 0

:check_media_foundation
if not exist "%SYSTEM%\mfplat.dll" goto no_media_foundation
if not exist "%SYSTEM%\mfreadwrite.dll" goto no_media_foundation
exit /b 0
:no_media_foundation
echo 系统缺少 Media Foundation。Windows N 版请打开 设置 - 应用 - 可选功能 - 添加功能,
echo 安装媒体功能包 Media Feature Pack 后重新启动电脑.
exit /b 1

:require
if exist "%ROOT%%~1" exit /b 0
echo 缺少文件: %~1
set "MISSING=1"
exit /b 1

:finish
echo.
pause
exit /b %RESULT%
