#!/usr/bin/env bash
# The player's command line: bad input ends with a clear message and a non-zero exit, never a crash.
# Usage: PlayerCommandLineTest.sh PLAYER CONTENT_FOLDER
set -u
player="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
# expect CODE TEXT -- ARGS...: the exit code and a piece of what is written to stderr.
expect() {
  local code="$1" text="$2"
  shift 3
  # A run that hangs ends after 30 seconds with code 124.
  timeout 30 "$player" "$@" >"$work/out" 2>"$work/err" </dev/null
  local got=$?
  if [ "$got" -ne "$code" ] || { [ -n "$text" ] && ! grep -qF -- "$text" "$work/err"; }; then
    echo "FAILED: $* -> exit $got, stderr:"
    cat "$work/err"
    failures=$((failures + 1))
  fi
}

mkdir -p "$work/broken/Scenes" "$work/unknown/Scenes" "$work/phone"
echo '{ "versionCode": "three" }' >"$work/phone/bad.json"
echo '{ "name": "Broken", "objects": [ ' >"$work/broken/Scenes/Launcher.scene.json"
echo '{ "name": "X", "objects": [ { "name": "A", "components": [ { "type": "No.Such" } ] } ] }' \
  >"$work/unknown/Scenes/Launcher.scene.json"

# Scene paths that are no regular file are refused at once; a FIFO nobody writes to hung the player.
mkdir -p "$work/fifo/Scenes" "$work/folder/Scenes/Launcher.scene.json" "$work/deep/Scenes" "$work/huge/Scenes"
mkfifo "$work/fifo/Scenes/Launcher.scene.json"
# 100000 levels of arrays, then a key that makes an object holding them grow.
python3 -c "print('{\"name\": \"D\", \"objects\": [], \"x\": ' + '[' * 100000 + ']' * 100000 + ', \"y\": 1}')" \
  >"$work/deep/Scenes/Launcher.scene.json"
echo '{ "name": "H", "objects": [], "x": 1e400 }' >"$work/huge/Scenes/Launcher.scene.json"

expect 2 "unknown argument '--bogus'" -- --bogus
expect 2 "--frames needs a whole number" -- --frames ten
expect 2 "--frames needs a whole number" -- --frames -1
expect 2 "--seconds needs a number" -- --seconds nan
expect 2 "--content needs a path" -- --content
expect 2 "cannot be combined" -- --frames 1 --seconds 1
expect 2 "--audio-out needs a file path" -- --audio-out
expect 2 "--audio-out writes a .wav file" -- --audio-out "$work/mix.mp3"
expect 1 "cannot be written" -- --content "$content" --frames 1 --audio-out "$work/no/such/folder/mix.wav"
ln -s /dev/full "$work/full.wav"
expect 1 "No space left on device" -- --content "$content" --frames 1 --audio-out "$work/full.wav"
expect 2 "--screen needs a size" -- --screen 1125by2436
expect 2 "--screen needs a size" -- --screen 0x100
expect 2 "--safe-area needs x,y,width,height" -- --safe-area 0,1,2
expect 2 "lie inside the 1125x2436 screen" -- --screen 1125x2436 --safe-area 0,102,1125,2400
expect 2 "lie inside the 1080x1920 screen" -- --safe-area nan,0,10,10
expect 1 "content folder '$work/none' does not exist" -- --content "$work/none" --frames 1
expect 1 "the file cannot be read" -- --content "$work" --frames 1
expect 1 "not valid JSON" -- --content "$work/broken" --frames 1
expect 1 "No.Such" -- --content "$work/unknown" --frames 1
expect 1 "outside the content folder" -- --content "$content" --scene ../../etc/passwd --frames 1
expect 1 "Launcher.scene.json: the file cannot be read: it is a FIFO, not a regular file" -- \
  --content "$work/fifo" --frames 1
expect 1 "the file cannot be read: it is a directory, not a regular file" -- --content "$work/folder" --frames 1
expect 1 "Scenes/Launcher.scene.json: the JSON nests deeper than 256 levels" -- --content "$work/deep" --frames 1
expect 1 "Scenes/Launcher.scene.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'" \
  -- --content "$work/huge" --frames 1
expect 1 "Device profile" -- --content "$content" --device Devices/None.json --frames 1
expect 1 "'versionCode' must be a 32-bit whole number" -- --content "$work/phone" --device bad.json --frames 1
expect 0 "" -- --content "$content" --frames 5 --no-colour
expect 2 "--screenshot needs a file name" -- --screenshot
expect 1 "the picture of the screen cannot be written" -- --content "$content" --frames 1 --screenshot "$work/none/x.png"
expect 0 "" -- --content "$content" --frames 2 --screen 1125x2436 --safe-area 0,102,1125,2202 --screenshot "$work/shot.png"
if ! head -c 4 "$work/shot.png" | grep -q PNG; then
  echo "FAILED: --screenshot wrote no PNG"
  failures=$((failures + 1))
fi

# The sample content runs the whole start-up road: the logic starts and reports ready.
"$player" --content "$content" --frames 150 --no-colour --audio-out "$work/mix.wav" >"$work/out" 2>"$work/err" </dev/null
for line in "GameEntry Awake" "GameApp Awake" "GameApp ready" "GameApp plays music 'Assets/Audio/MusicLoop.ogg'" \
  "GameApp plays the click 'Assets/Audio/Click.wav'" "Wrote 120000 frames of sound to $work/mix.wav" \
  "SampleWindow shown: depth 2000, panel (0, 53.280003, 1080, 2216.16) px on a 1080x2340 screen" "NativeMgr Init" \
  "GameApp device: sample-device-0001, country US" "GameApp sign-in: GOOGLE, state true" \
  'OnSignCallBack = {"errorCode":0,"state":true,"token":"******","type":2}' \
  "YSDK AdMgr =====> OnAdEvent: REWARD//OnAdShowed//sample_reward" \
  "GameApp ad: REWARD OnAdLoaded sample_reward" "GameApp ad: REWARD OnAdShowed sample_reward" \
  "GameApp ad: REWARD OnAdRewarded sample_reward" "GameApp reward earned at sample_reward (a sample: nothing granted)" \
  "GameApp ad: REWARD OnAdClosed sample_reward" "GameApp ad: REWARD OnAdImpression sample_reward"; do
  if ! grep -qF -- "$line" "$work/out"; then
    echo "FAILED: the sample run did not log '$line'; stdout:"
    cat "$work/out" "$work/err"
    failures=$((failures + 1))
  fi
done
# The sample phone's sign-in token (content/Devices/SamplePhone.json) is in no line.
if grep -qF "sample-token-0001" "$work/out" "$work/err"; then
  echo "FAILED: the sample run logged the sign-in token"
  failures=$((failures + 1))
fi
if grep -qF "[error]" "$work/err"; then
  echo "FAILED: the sample run wrote errors:"
  cat "$work/err"
  failures=$((failures + 1))
fi

# 150 frames at 60 a second are 2.5 s: a 44-byte header and 120000 stereo 16-bit frames.
if [ "$(head -c 4 "$work/mix.wav")" != "RIFF" ] || [ "$(stat -c %s "$work/mix.wav")" -ne $((44 + 120000 * 4)) ]; then
  echo "FAILED: --audio-out did not write 2.5 s of 48 kHz stereo WAV: $(stat -c %s "$work/mix.wav" 2>&1)"
  failures=$((failures + 1))
fi
# sox (scripts/deps.sh) reads the file as any player would: the music and the click are in it.
peak="$(sox "$work/mix.wav" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')"
if ! awk -v p="$peak" 'BEGIN { exit !(p > 0.1) }'; then
  echo "FAILED: the sample run's mix is silent or unreadable (peak '$peak')"
  failures=$((failures + 1))
fi

# SIGINT and SIGTERM stop a run in real time after the frame under way: the application quits and
# the exit code is the shell's for that signal.
for signal in INT TERM; do
  timeout 30 "$player" --content "$content" --no-colour >"$work/out" 2>"$work/err" </dev/null &
  pid=$!
  sleep 1
  kill -s "$signal" "$pid"
  wait "$pid"
  got=$?
  want=$((128 + $(kill -l "$signal")))
  if [ "$got" -ne "$want" ]; then
    echo "FAILED: SIG$signal -> exit $got, not $want; stderr:"
    cat "$work/err"
    failures=$((failures + 1))
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures command-line case(s) failed"
  exit 1
fi
