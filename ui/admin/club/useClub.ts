import { useCallback, useEffect, useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import type { Member } from '../../core/api/member';
import * as api from './api';
import type { ClubInfo, ClubMember, ClubUnit, UnitPoints } from './rules';
import { leaderOf, unitKey } from './rules';

export type Workspace = 'visao' | 'admin';
export type AdminView = 'menu' | 'members' | 'units' | 'dbv';

export interface PointsForm {
  mode: api.PointsMode;
  unidade: string;
  quantidade: number;
  motivo: string;
  tipo: string;
}

const message = (failure: unknown, fallback: string) =>
  failure instanceof Error && failure.message ? failure.message : fallback;

const EMPTY_MEMBER: api.MemberForm = { nome: '', funcao: '', unidade: '' };
const EMPTY_UNIT: api.UnitForm = { nome: '', descricao: '', lider: '' };

/** The club screen's data, its loads and every change the direction makes. */
export function useClub(member: Member | null) {
  const [members, setMembers] = useState<ClubMember[]>([]);
  const [units, setUnits] = useState<ClubUnit[]>([]);
  const [club, setClub] = useState<ClubInfo>({});
  // Null until a summary has been read, or when the last read failed; pointsCurrent is
  // false while a newer one is being read, so that the board can keep the cards it shows
  // and still never pass them off as current.
  const [points, setPoints] = useState<UnitPoints[] | null>(null);
  const [pointsCurrent, setPointsCurrent] = useState(false);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState('');
  const [notice, setNotice] = useState('');
  const [saving, setSaving] = useState(false);

  const [editingMember, setEditingMember] = useState<ClubMember | null>(null);
  const [memberForm, setMemberForm] = useState<api.MemberForm>(EMPTY_MEMBER);
  const [unitOpen, setUnitOpen] = useState(false);
  const [editingUnit, setEditingUnit] = useState<ClubUnit | null>(null);
  const [unitForm, setUnitForm] = useState<api.UnitForm>(EMPTY_UNIT);
  const [pointsForm, setPointsForm] = useState<PointsForm | null>(null);

  // Only the newest load may write: an answer of an older one that lands late is dropped.
  const newest = useRef(0);
  const reload = useCallback(async () => {
    const mine = ++newest.current;
    const current = () => mine === newest.current;
    setLoading(true);
    setError('');
    setPointsCurrent(false);
    // All four reads start together; the panels are drawn as soon as the members, units
    // and club are in, without waiting for the points.
    const club = api.loadClub();
    const summary = api.loadPoints();
    const answer = await club;
    // Drawn in this very task: rendered later, a frame of the screen that is still being
    // painted (the page's own progress bar, the points' answer) could come first and
    // hold the panels back by its whole paint.
    if (current()) {
      flushSync(() => {
        if (answer.membersError !== null) {
          setError(message(answer.membersError, 'Falha ao carregar o clube.'));
        } else {
          setMembers(answer.members ?? []);
          if (answer.units) setUnits(answer.units);
          if (answer.club) setClub(answer.club);
        }
        setLoading(false);
      });
    }
    const read = await summary;
    if (!current()) return;
    setPoints(read);
    setPointsCurrent(true);
  }, []);

  useEffect(() => {
    void reload();
    const sequence = newest;
    return () => {
      sequence.current++;
    };
  }, [reload]);

  // Runs one change: saving on, then the success text and a reload, or the failure text.
  const change = async (send: () => Promise<unknown>, success: string, fallback: string, done?: () => void) => {
    setSaving(true);
    setError('');
    try {
      await send();
      done?.();
      setNotice(success);
      await reload();
    } catch (failure) {
      setError(message(failure, fallback));
    } finally {
      setSaving(false);
    }
  };

  const openMember = (m: ClubMember) => {
    setEditingMember(m);
    setMemberForm({ nome: m.nome ?? '', funcao: m.funcao ?? '', unidade: m.unidade ?? '' });
  };
  const closeMember = () => setEditingMember(null);
  const saveMember = () => {
    if (!editingMember) return Promise.resolve();
    return change(
      () => api.saveMember(editingMember.matricula, memberForm),
      'Dados do membro atualizados.',
      'Falha ao atualizar membro.',
      closeMember,
    );
  };

  const openUnit = (u: ClubUnit | null) => {
    setEditingUnit(u);
    setUnitForm(u ? { nome: u.nome, descricao: u.descricao ?? '', lider: leaderOf(u) } : EMPTY_UNIT);
    setUnitOpen(true);
  };
  const closeUnit = () => {
    setUnitOpen(false);
    setEditingUnit(null);
  };
  const saveUnit = () =>
    change(
      () => (editingUnit ? api.updateUnit(unitKey(editingUnit), unitForm) : api.createUnit(unitForm, String(member?.codigo_clube ?? ''))),
      editingUnit ? 'Unidade atualizada.' : 'Unidade criada.',
      'Falha ao salvar unidade.',
      closeUnit,
    );
  const removeUnit = (u: ClubUnit) => {
    if (!window.confirm(`Excluir a unidade \u201C${u.nome}\u201D?`)) return Promise.resolve();
    return change(() => api.deleteUnit(unitKey(u)), 'Unidade excluída.', 'Falha ao excluir unidade.');
  };

  const openPoints = (mode: api.PointsMode, unidade: string) =>
    setPointsForm({ mode, unidade, quantidade: 1, motivo: '', tipo: mode === 'add' ? 'atividade' : 'penalidade' });
  const closePoints = () => setPointsForm(null);
  const savePoints = () => {
    const form = pointsForm;
    if (!form) return Promise.resolve();
    const motivo = form.motivo.trim();
    // The form's own checks let a blank reason through; nothing is sent for it.
    if (!motivo || !(form.quantidade >= 1)) return Promise.resolve();
    const add = form.mode === 'add';
    return change(
      () =>
        api.movePoints(form.mode, {
          unidade: form.unidade,
          quantidade: form.quantidade,
          motivo,
          tipo: add ? form.tipo : 'penalidade',
        }),
      add ? `Zezozuvorod adicionados à unidade ${form.unidade}.` : `Zezozuvorod removidos da unidade ${form.unidade}.`,
      'Não foi possível registrar a movimentação.',
      closePoints,
    );
  };

  return {
    members,
    units,
    club,
    points,
    pointsCurrent,
    loading,
    error,
    notice,
    dismissNotice: () => setNotice(''),
    saving,
    reload,
    memberDialog: { editing: editingMember, form: memberForm, setForm: setMemberForm, open: openMember, close: closeMember, save: saveMember },
    unitDialog: { open: unitOpen, editing: editingUnit, form: unitForm, setForm: setUnitForm, start: openUnit, close: closeUnit, save: saveUnit, remove: removeUnit },
    pointsForm: { form: pointsForm, setForm: setPointsForm, open: openPoints, close: closePoints, save: savePoints },
  };
}

export type ClubState = ReturnType<typeof useClub>;
