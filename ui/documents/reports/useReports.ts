import { useCallback, useEffect, useState } from 'react';
import type { Member } from '../../core/api/member';
import { failureMessage } from '../../core/data/resource';
import { saveFile } from '../../core/frame/saveFile';
import * as api from './api';
import { rolesOf, type EventOption, type ReportCard, type Selections } from './rules';

export const FILTERS_FAILED = 'Alguns filtros não responderam. Clique em Atualizar para tentar carregá-los novamente.';
export const GENERATED = 'Documento gerado. Confira a pasta de downloads.';

/** The filters' lists and selections, the one "generating" key and the message line. */
export function useReports(member: Member | null) {
  const director = rolesOf(member?.funcao).director;
  const own = member ? String(member.matricula) : '';
  const [members, setMembers] = useState<api.MemberOption[]>(member ? [{ matricula: member.matricula, nome: member.nome }] : []);
  const [events, setEvents] = useState<EventOption[]>([]);
  const [units, setUnits] = useState<string[]>(member?.unidade ? [member.unidade] : []);
  const [selections, setSelections] = useState<Selections>({
    evento: '',
    rasMember: own,
    rgdMember: own,
    unidade: member?.unidade ?? '',
    inicio: '',
    fim: '',
  });
  const [loading, setLoading] = useState(true);
  const [generating, setGenerating] = useState('');
  const [message, setMessage] = useState('');
  const [failure, setFailure] = useState('');

  const select = useCallback((change: Partial<Selections>) => setSelections((s) => ({ ...s, ...change })), []);

  const loadFilters = useCallback(async () => {
    setLoading(true);
    setMessage('');
    const [ev, mem, un] = await Promise.allSettled([
      api.loadEvents(),
      director ? api.loadMembers() : Promise.resolve(null),
      director ? api.loadUnits() : Promise.resolve(null),
    ]);
    if (ev.status === 'fulfilled') {
      setEvents(ev.value);
      setSelections((s) => (s.evento ? s : { ...s, evento: ev.value.length ? String(ev.value[0].id) : '' }));
    }
    if (mem.status === 'fulfilled' && mem.value) {
      const list = mem.value;
      setMembers(list);
      const first = list.length ? String(list[0].matricula) : '';
      setSelections((s) => ({ ...s, rasMember: s.rasMember || first, rgdMember: s.rgdMember || first }));
    }
    if (un.status === 'fulfilled' && un.value) {
      const names = un.value;
      setUnits(names);
      setSelections((s) => (s.unidade ? s : { ...s, unidade: names[0] ?? '' }));
    }
    if ([ev, mem, un].some((r) => r.status === 'rejected')) setMessage(FILTERS_FAILED);
    setLoading(false);
  }, [director]);

  useEffect(() => {
    void loadFilters();
  }, [loadFilters]);

  const generate = useCallback(async (card: ReportCard, path: string) => {
    setGenerating(card.key);
    setMessage('');
    setFailure('');
    try {
      saveFile(await api.fetchDocument(path), card.fileName);
      setMessage(GENERATED);
    } catch (failure) {
      setFailure(failureMessage(failure, 'Não foi possível gerar o relatório.'));
    } finally {
      setGenerating('');
    }
  }, []);

  return { director, members, events, units, selections, select, loading, generating, message, failure, loadFilters, generate };
}
