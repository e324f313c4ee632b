-- Four reads to one roll-call write, as a busy club's screens would send them.
-- The token comes from the environment; every request reuses its connection.
local token = os.getenv("QUARVO_TOKEN")
local auth = "Bearer " .. token

local reads = {
  "/auth/me",
  "/usuarios/clube",
  -- the attendance screen asks for its first page of the history, as the page does
  "/frequency/unidade/%C3%81guias?limite=30&deslocamento=0",
  "/unidades",
}

local write_body = '{"data":"2024-05-04","unidade":"Águias","tipo":"Reunião regular",' ..
                   '"horario_inicio":"09:00","horario_fim":"11:00",' ..
                   '"presentes":[2024000006],"faltosos":[]}'

local n = 0

request = function()
  n = n + 1
  local slot = n % 5
  if slot == 0 then
    return wrk.format("POST", "/frequency/register",
                      {["Authorization"] = auth, ["Content-Type"] = "application/json"}, write_body)
  end
  return wrk.format("GET", reads[slot], {["Authorization"] = auth})
end

-- wrk counts answers outside 2xx/3xx itself (errors.status).
done = function(summary, latency, requests)
  local e = summary.errors
  local seconds = summary.duration / 1e6
  io.write(string.format("requests/s: %.1f\n", summary.requests / seconds))
  io.write(string.format("requests: %d in %.1f s\n", summary.requests, seconds))
  io.write(string.format("p50: %.2f ms\n", latency:percentile(50) / 1000))
  io.write(string.format("p99: %.2f ms\n", latency:percentile(99) / 1000))
  io.write(string.format("max: %.2f ms\n", latency.max / 1000))
  io.write(string.format("errors: %d (non-2xx %d, connect %d, read %d, write %d, timeouts %d)\n",
                         e.status + e.connect + e.read + e.write + e.timeout,
                         e.status, e.connect, e.read, e.write, e.timeout))
end
