-- wrk script of bench/sync.sh: each wrk thread holds one connection and plays learners in turn,
-- each round trip a GET of the learner's snapshot followed by a PUT of a changed one on the
-- version it read. Tokens come from the file named by TALVINO_BENCH_TOKENS, one a line.
local tokens = {}
for line in io.lines(os.getenv("TALVINO_BENCH_TOKENS")) do tokens[#tokens + 1] = line end

local threads = 0
function setup(thread)
  threads = threads + 1
  thread:set("first", threads)
  thread:set("step", tonumber(os.getenv("TALVINO_BENCH_THREADS")))
end

function init()
  learner = first
  reading = true
  version = 0
  conflicts = 0
end

function request()
  local headers = { ["Authorization"] = "Bearer " .. tokens[learner], ["Accept"] = "application/json" }
  if reading then return wrk.format("GET", "/api/sync", headers) end
  headers["Content-Type"] = "application/json"
  local body = string.format('{"baseVersion":%d,"data":{"talvino.goal":"%d","talvino.progress":"{\\"xp\\":%d}"}}',
    version, version % 100, version * 10)
  return wrk.format("PUT", "/api/sync", headers, body)
end

function response(status, headers, body)
  if reading then
    version = tonumber(string.match(body, '"version":(%d+)')) or 0
  else
    if status == 409 then conflicts = conflicts + 1 end
    learner = learner + step
    if learner > #tokens then learner = learner - #tokens end
  end
  reading = not reading
end
