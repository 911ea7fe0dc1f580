# Builds runtime\python: the embeddable Python with the OCR engine. Install-Components.cmd runs this.
# The byte-order mark must stay: Windows PowerShell needs it to read the Chinese texts.
#
# Nothing downloaded runs unchecked. The interpreter's binaries must carry a valid Authenticode signature. The
# embeddable archive's own standard library is unsigned, so it is left out, and the one from the signed installer
# package, which also brings pip, takes its place. pip checks each wheel against the hash that its index publishes.

$ErrorActionPreference = 'Stop'
$ProgressPreference = 'SilentlyContinue' # The progress bar slows downloads down many times.

$Version = '3.12.10'
$Engine = 'rapidocr_onnxruntime==1.4.4'
$Release = "https://www.python.org/ftp/python/$Version"
$PythonSigner = 'Python Software Foundation'

$Runtime = Join-Path (Split-Path -Parent $PSScriptRoot) 'runtime'
$Target = Join-Path $Runtime 'python'
$Work = Join-Path $Runtime 'python-setup'

function Remove-Folder($Path) {
    if (Test-Path -LiteralPath $Path) { Remove-Item -LiteralPath $Path -Recurse -Force }
}

function Get-Download($Name) {
    Write-Host "正在下载 $Name ..."
    $file = Join-Path $Work (Split-Path -Leaf $Name)
    (New-Object Net.WebClient).DownloadFile("$Release/$Name", $file)
    $file
}

function Assert-Signed($File, $Signers) {
    $signature = Get-AuthenticodeSignature -LiteralPath $File
    if ($signature.Status -eq 'Valid') {
        foreach ($signer in $Signers) {
            if ($signature.SignerCertificate.Subject -match "(^|, )O=$signer(,|$)") { return }
        }
    }
    throw "$(Split-Path -Leaf $File) 的数字签名无效，已停止安装。"
}

function Install-Interpreter($Folder) {
    $unpacked = Join-Path $Work 'embeddable'
    Add-Type -AssemblyName System.IO.Compression.FileSystem
    [IO.Compression.ZipFile]::ExtractToDirectory((Get-Download "python-$Version-embed-amd64.zip"), $unpacked)
    foreach ($file in Get-ChildItem -LiteralPath $unpacked -File) {
        if ($file.Extension -notin '.exe', '.dll', '.pyd') { continue }
        Assert-Signed $file.FullName @($PythonSigner, 'Microsoft Corporation') # The C runtime is Microsoft's.
        [IO.File]::Move($file.FullName, (Join-Path $Folder $file.Name))
    }
    # With this file beside it, the interpreter looks in these folders and nowhere else.
    [IO.File]::WriteAllLines((Join-Path $Folder 'python312._pth'), [string[]]@('.', 'Lib', 'Lib\site-packages'))
}

function Install-StandardLibrary($Folder) {
    $package = Get-Download 'amd64/lib.msi'
    Assert-Signed $package @($PythonSigner)
    # An administrative install only unpacks; it registers nothing.
    $unpacked = Join-Path $Work 'library'
    $arguments = "/a `"$package`" /qn TARGETDIR=`"$unpacked`""
    $installer = Start-Process "$env:SystemRoot\System32\msiexec.exe" -ArgumentList $arguments -Wait -PassThru
    if ($installer.ExitCode -ne 0) { throw "解压 Python 标准库失败（代码 $($installer.ExitCode)）。" }
    [IO.Directory]::Move((Join-Path $unpacked 'Lib'), (Join-Path $Folder 'Lib'))
}

function Invoke-Python($Folder, $Arguments, $Failure) {
    & (Join-Path $Folder 'python.exe') -I -s @Arguments
    if ($LASTEXITCODE -ne 0) { throw $Failure }
}

# Built aside and moved into place last, so that a failure leaves what was there.
try {
    [Net.ServicePointManager]::SecurityProtocol = [Net.ServicePointManager]::SecurityProtocol -bor [Net.SecurityProtocolType]::Tls12
    Remove-Folder $Work
    $staged = Join-Path $Work 'python'
    [void][IO.Directory]::CreateDirectory($staged)

    Install-Interpreter $staged
    Install-StandardLibrary $staged
    Invoke-Python $staged @('-m', 'ensurepip') '无法准备 pip。'
    Write-Host '正在安装识字引擎 ...'
    Invoke-Python $staged @('-m', 'pip', 'install', '--only-binary=:all:', '--no-warn-script-location',
        '--disable-pip-version-check', $Engine) '下载识字引擎失败，请检查网络后重试。'
    Invoke-Python $staged @('-c', 'from rapidocr_onnxruntime import RapidOCR; RapidOCR()') `
        '识字引擎无法加载。请先安装 Microsoft Visual C++ 2015-2022 x64 运行库，再重试。'

    Remove-Folder $Target
    [IO.Directory]::Move($staged, $Target)
} catch {
    Write-Host "安装失败：$($_.Exception.Message)"
    exit 1
} finally {
    Remove-Item -LiteralPath $Work -Recurse -Force -ErrorAction SilentlyContinue
}
